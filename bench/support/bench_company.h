#pragma once

// A company with every table created in a private temporary data root, for one benchmark.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "kit/ui/ui_host.h"

namespace rdbench {

// Answers every box with Ok, or questions with Yes when asked to.
class BenchUi : public kit::UiHost {
 public:
  explicit BenchUi(bool yesToQuestions) : yes_(yesToQuestions) {}
  kit::MsgAnswer messageBox(kit::MsgKind kind, const std::string&, const std::string&) override {
    return yes_ && kind == kit::MsgKind::Question ? kit::MsgAnswer::Yes : kit::MsgAnswer::Ok;
  }

 private:
  bool yes_;
};

class BenchCompany {
 public:
  // `folder` is the company folder below the data root and `cuit` the company's CUIT.
  BenchCompany(const std::string& folder, const std::string& cuit, bool yesToQuestions)
      : ui_(yesToQuestions) {
    char tmpl[] = "/tmp/rd_bench_XXXXXX";
    root_ = mkdtemp(tmpl);
    kit::setUi(&ui_);
    rd::AppGral& app = rd::oApp();
    app = rd::AppGral();
    app.InitVariables();
    app.PathRaiz = root_.string() + "/";
    std::filesystem::create_directories(root_ / folder);
    app.Path = app.PathRaiz + folder + "/";
    app.Cuit = cuit;
    rd::openCompanyDatabases(true);
  }
  ~BenchCompany() {
    kit::setUi(nullptr);
    rd::oApp() = rd::AppGral();
    std::filesystem::remove_all(root_);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  BenchUi ui_;
};

}  // namespace rdbench
