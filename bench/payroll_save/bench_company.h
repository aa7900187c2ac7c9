#pragma once

// A company with every table created in a private temporary data root, for the save benchmarks.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "kit/ui/ui_host.h"

namespace {

// Answers the save question with Yes and every other box with its default.
class YesUi : public kit::UiHost {
 public:
  kit::MsgAnswer messageBox(kit::MsgKind kind, const std::string&, const std::string&) override {
    return kind == kit::MsgKind::Question ? kit::MsgAnswer::Yes : kit::MsgAnswer::Ok;
  }
};

// A company with every table created in a private temporary data root, for one benchmark.
class BenchCompany {
 public:
  BenchCompany() {
    char tmpl[] = "/tmp/rd_bench_save_XXXXXX";
    root_ = mkdtemp(tmpl);
    kit::setUi(&ui_);
    rd::AppGral& app = rd::oApp();
    app = rd::AppGral();
    app.InitVariables();
    app.PathRaiz = root_.string() + "/";
    std::filesystem::create_directories(root_ / "20123456786");
    app.Path = app.PathRaiz + "20123456786/";
    app.Cuit = "20123456786";
    rd::openCompanyDatabases(true);
  }
  ~BenchCompany() {
    kit::setUi(nullptr);
    rd::oApp() = rd::AppGral();
    std::filesystem::remove_all(root_);
  }

 private:
  std::filesystem::path root_;
  YesUi ui_;
};

}  // namespace
