/*
 * Reads a shown window's controls through the kit by name and lists its text and placement faults,
 * each as a line naming the window and the control. fitFaults builds one Checker per call. Its run
 * compares the window with the screen, then checks each visible, non-timer control's texts, grid
 * columns and tab pages on their own. It also files the control's box under its holder, keyed by
 * parent name and page number. A second pass checks each group against its holder's room and every
 * pair within it for overlap, and the faults, gathered in the order found, are moved out when run
 * returns.
 */
#include "support/window_fit.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <utility>

#include "kit/gui/gui.h"

namespace rdtest {
namespace {

using kit::ControlKind;

// A shown control and the box it takes on its holder.
struct Placed {
  std::string name;
  ControlKind kind;
  kit::Rect box;
};

// Reads a property as a whole number; the cast drops any fraction. `index` selects a column or
// page for properties that have one.
int number(const std::string& win, const std::string& control, const char* property,
           int index = 0) {
  return static_cast<int>(kit::getProperty(win, control, property, index).number());
}

// Only these kinds are checked for a caption wider than their box; another kind's Caption is not
// measured.
bool isCaptioned(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::Button ||
         kind == ControlKind::CheckBox || kind == ControlKind::ToolButton;
}

// The part of a label that shows: all of a framed or painted one, else as far as its text
// reaches from the side it is aligned to (nothing for an empty one).
kit::Rect shownPart(const std::string& win, const std::string& label, kit::Rect box) {
  if (kit::getProperty(win, label, "Border").logical() ||
      !kit::getProperty(win, label, "BackColor").isNil())
    return box;
  // Text wider than the box is clamped to it, so the shown part never leaves the box; an empty
  // caption gives width 0, which run then skips.
  const int text = kit::getProperty(win, label, "Caption").text().empty()
                       ? 0
                       : std::min(box.width, number(win, label, "TextWidth"));
  const std::string align = kit::getProperty(win, label, "Alignment").text();
  // Example: a box at left 10, 100 wide, with 40 pixels of text keeps 40 pixels from left 40 when
  // CENTER, from left 70 when RIGHT, and from left 10 for any other alignment.
  if (align == "RIGHT")
    box.left += box.width - text;
  else if (align == "CENTER")
    box.left += (box.width - text) / 2;
  box.width = text;
  return box;
}

// Strict comparisons, so two boxes that only touch at an edge do not overlap.
bool overlap(const kit::Rect& a, const kit::Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Edges may coincide: a box exactly the size of its room counts as inside.
bool inside(const kit::Rect& inner, const kit::Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top &&
         inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

std::string describe(const kit::Rect& r) {
  std::ostringstream out;
  out << '(' << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ')';
  return out.str();
}

class Checker {
 public:
  explicit Checker(std::string window) : win_(std::move(window)) {}

  std::vector<std::string> run(ScreenSize screen) {
    // A zero width, as in the default ScreenSize, skips the screen check.
    if (screen.width > 0) {
      const int width = static_cast<int>(kit::getWindowProperty(win_, "Width").number());
      const int height = static_cast<int>(kit::getWindowProperty(win_, "Height").number());
      if (width > screen.width || height > screen.height)
        fault("", "the window (" + std::to_string(width) + " x " + std::to_string(height) +
                      ") is larger than the screen");
    }
    // Ordered by parent name, then page, so faults come out in the same order every run; an empty
    // parent stands for the window itself.
    std::map<std::pair<std::string, int>, std::vector<Placed>> holders;
    for (const std::string& name : kit::controlNames(win_)) {
      const ControlKind kind = *kit::controlKind(win_, name);
      // Hidden controls and timers take no room and are left out of every check, their texts
      // included.
      if (kind == ControlKind::Timer || !kit::getProperty(win_, name, "Visible").logical())
        continue;
      kit::Rect box{number(win_, name, "Left"), number(win_, name, "Top"),
                    number(win_, name, "Width"), number(win_, name, "Height")};
      // A box with no width or height is reported once and kept out of the room and overlap
      // checks.
      if (box.width <= 0 || box.height <= 0) {
        fault(name, "has no room " + describe(box));
        continue;
      }
      // Texts are measured against the full box, before a label is cut down to its shown part.
      checkTexts(name, kind, box);
      if (kind == ControlKind::Label) box = shownPart(win_, name, box);
      // A plain label with an empty caption shrinks to width 0 here and takes part in no room or
      // overlap check.
      if (box.width <= 0) continue;
      const std::string parent = kit::getProperty(win_, name, "Parent").text();
      // A page above 0 files the control under that page of a tab control; 0 files it under its
      // parent's own box (see roomOf).
      holders[{parent, number(win_, name, "Page")}].push_back({name, kind, box});
    }
    for (const auto& [holder, controls] : holders) {
      const kit::Rect room = roomOf(holder.first, holder.second);
      const std::string where =
          holder.first.empty() ? "the window"
          : holder.second > 0  ? "page " + std::to_string(holder.second) + " of " + holder.first
                               : holder.first;
      for (const Placed& p : controls)
        if (!inside(p.box, room))
          fault(p.name, describe(p.box) + " lies outside " + where + " " + describe(room));
      for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) checkApart(controls[i], controls[j]);
    }
    return std::move(faults_);
  }

 private:
  // An empty control name gives a window-level line, "window: what".
  void fault(const std::string& control, const std::string& what) {
    faults_.push_back(win_ + (control.empty() ? "" : " " + control) + ": " + what);
  }

  void checkTexts(const std::string& name, ControlKind kind, const kit::Rect& box) {
    const std::string caption = kit::getProperty(win_, name, "Caption").text();
    if (isCaptioned(kind) && !caption.empty()) {
      const int need = number(win_, name, "TextWidth");
      // Only a label can wrap; other captioned kinds must fit their caption on one line.
      const bool wraps =
          kind == ControlKind::Label && kit::getProperty(win_, name, "WordWrap").logical();
      if (!wraps && need > box.width)
        fault(name, "\"" + caption + "\" needs " + std::to_string(need) + " pixels, has " +
                        std::to_string(box.width));
      if (kind == ControlKind::Label) {
        // WrappedWidth is compared only when the label wraps, where it is the width no wrapping
        // can bring the text under.
        const int wrapped = number(win_, name, "WrappedWidth");
        if (wraps && wrapped > box.width)
          fault(name, "\"" + caption + "\" needs " + std::to_string(wrapped) +
                          " pixels even wrapped, has " + std::to_string(box.width));
        // A label that scrolls shows the rest of its text when scrolled.
        const int tall = number(win_, name, "TextHeight");
        if (tall > box.height && !kit::getProperty(win_, name, "Scrolls").logical())
          fault(name, "\"" + caption + "\" needs " + std::to_string(tall) +
                          " pixels of height, has " + std::to_string(box.height));
      }
    }
    if (kind == ControlKind::Grid) checkColumns(name);
    if (kind == ControlKind::Tab) checkPages(name);
    // A button's picture is one of the program's; an image box may wait for a file not yet
    // chosen (a photo, a logo).
    const std::string picture = kit::getProperty(win_, name, "Picture").text();
    const bool button = kind == ControlKind::Button || kind == ControlKind::ToolButton;
    if (button && !picture.empty() && !kit::pictureExists(picture))
      fault(name, "shows no picture: \"" + picture + "\" is not a picture the program has");
  }

  void checkColumns(const std::string& grid) {
    // Only a header explicitly turned off skips the columns; an unset (nil) HeaderVisible counts
    // as shown.
    if (!kit::getProperty(win_, grid, "HeaderVisible").logical() &&
        !kit::getProperty(win_, grid, "HeaderVisible").isNil())
      return;
    // Columns are 1-based and end at the first column with a nil title.
    for (int c = 1; !kit::getProperty(win_, grid, "ColumnTitle", c).isNil(); ++c) {
      const int width = number(win_, grid, "ColumnWidth", c);
      const int need = number(win_, grid, "TitleWidth", c);
      // A column of width 0 or less is not compared.
      if (width > 0 && need > width)
        fault(grid, "column " + std::to_string(c) + " \"" +
                        kit::getProperty(win_, grid, "ColumnTitle", c).text() + "\" needs " +
                        std::to_string(need) + " pixels, has " + std::to_string(width));
    }
  }

  void checkPages(const std::string& tab) {
    std::map<char, int> letters;
    for (int p = 1; p <= number(win_, tab, "PageCount"); ++p) {
      const std::string caption = kit::getProperty(win_, tab, "PageCaption", p).text();
      const int need = number(win_, tab, "TextWidth", p);
      const int shown = number(win_, tab, "PageCaptionWidth", p);
      if (shown < need)
        fault(tab, "the tab of page " + std::to_string(p) + " \"" + caption + "\" shows " +
                       std::to_string(shown) + " of the " + std::to_string(need) +
                       " pixels it needs");
      const std::string picture = kit::getProperty(win_, tab, "PageImage", p).text();
      if (!picture.empty() && !kit::pictureExists(picture))
        fault(tab, "page " + std::to_string(p) + " shows no picture: \"" + picture +
                       "\" is not a picture the program has");
      const std::size_t amp = caption.find('&');
      // A caption with no '&', or with '&' as its last character, has no Alt letter; "&Datos"
      // gives 'd'.
      if (amp == std::string::npos || amp + 1 >= caption.size()) continue;
      // Lower-cased, so "&Datos" and "&daños" clash on 'd'.
      const char letter =
          static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
      // emplace keeps the first page of each letter, so pages 1, 3 and 4 all on 'p' give faults
      // for pages 1 and 3, then 1 and 4.
      if (auto [it, fresh] = letters.emplace(letter, p); !fresh)
        fault(tab, "pages " + std::to_string(it->second) + " and " + std::to_string(p) +
                       " share the key Alt+" + std::string(1, letter));
    }
  }

  // The room of a holder: the window's client area, a page of a tab control (as tall as its
  // content where the page scrolls), or a frame's or a toolbar's box.
  kit::Rect roomOf(const std::string& holder, int page) const {
    if (holder.empty()) {
      // Control boxes are relative to their holder, so the room starts at 0, 0.
      const kit::Rect client = kit::clientRect(win_);
      return {0, 0, client.width, client.height};
    }
    if (page > 0)
      return {0, 0, number(win_, holder, "PageWidth"),
              std::max(number(win_, holder, "PageHeight"),
                       number(win_, holder, "ContentHeight", page))};
    // A frame's or toolbar's room is its own size, from 0, 0.
    return {0, 0, number(win_, holder, "Width"), number(win_, holder, "Height")};
  }

  void checkApart(const Placed& a, const Placed& b) {
    // Only pairs whose boxes overlap go further.
    if (!overlap(a.box, b.box)) return;
    // A frame drawn around controls holds them; a control across its edge is a fault.
    if (a.kind == ControlKind::Frame && inside(b.box, a.box)) return;
    if (b.kind == ControlKind::Frame && inside(a.box, b.box)) return;
    // Each overlapping pair is reported once, under the control that came first in its holder's
    // list.
    fault(a.name, describe(a.box) + " overlaps " + b.name + " " + describe(b.box));
  }

  std::string win_;
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> fitFaults(const std::string& window, ScreenSize screen) {
  // A fresh Checker per call, so no faults carry over from one window to the next.
  return Checker(window).run(screen);
}

std::string listed(const std::vector<std::string>& lines) {
  std::string list;
  // Each line is preceded by a newline and two spaces, so the list begins on a fresh line after
  // the message and an empty list adds nothing.
  for (const std::string& line : lines) list += "\n  " + line;
  return list;
}

}  // namespace rdtest
