// The works under way and the ages of the windows they refuse.
#include "kit/ui/work.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace kit {

struct Work::State {
  int firstAge;  // windows of this age or younger were shown after the work began
  std::optional<WorkCancel> cancel;
};

namespace {

int ages = 1;                        // the age the next window shown takes
std::vector<Work::State*> underWay;  // the works that run, oldest first

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

Work::Work() : state_(std::make_unique<State>(State{ages, std::nullopt})) {
  underWay.push_back(state_.get());
}

Work::~Work() {
  end();
}

Work::Work(Work&& other) noexcept : state_(std::move(other.state_)) {}

Work& Work::operator=(Work&& other) noexcept {
  if (this != &other) {
    end();
    state_ = std::move(other.state_);
  }
  return *this;
}

void Work::end() {
  if (!state_) return;
  underWay.erase(std::remove(underWay.begin(), underWay.end(), state_.get()), underWay.end());
  state_.reset();
}

void Work::setCancel(WorkCancel cancel) {
  if (state_) state_->cancel = std::move(cancel);
}

void Work::dropCancel() {
  if (state_) state_->cancel.reset();
}

bool workUnderWay() {
  return !underWay.empty();
}

int nextWindowAge() {
  return ages++;
}

bool inputRefused(int age) {
  return std::any_of(underWay.begin(), underWay.end(),
                     [age](const Work::State* s) { return age < s->firstAge; });
}

bool cancelWork(const std::string& window, const std::string& button) {
  const std::string w = lower(window), b = lower(button);
  for (auto it = underWay.rbegin(); it != underWay.rend(); ++it) {
    std::optional<WorkCancel>& cancel = (*it)->cancel;
    if (!cancel || lower(cancel->window) != w) continue;
    if (!b.empty() && lower(cancel->button) != b) continue;
    // Taken out first: the action may end the work, and runs once however often it is asked.
    const std::function<void()> action = std::move(cancel->action);
    cancel.reset();
    if (action) action();
    return true;
  }
  return false;
}

}  // namespace kit
