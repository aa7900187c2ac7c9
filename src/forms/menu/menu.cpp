/*
 * Keeps the window openers by option id, and an optional provider of video addresses, in
 * function-local statics that are built on first use and shared by the whole program.
 * registerMenuOption stores an entry or, given an empty opener, removes it. runMenuOption finds an
 * entry and calls it with the trimmed caption, or shows the not-available box. companyReadyFor
 * lets an option run only if it needs no company or one is open. videoAddress asks the provider
 * when one is installed, and the stored setting otherwise.
 */
#include <map>
#include <utility>

#include "core/app/app_gral.h"
#include "core/app/company_access.h"
#include "core/settings/app_settings.h"
#include "forms/base/form_base.h"
#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"

namespace rd {
namespace {

std::map<std::string, MenuOpener>& openers() {
  static std::map<std::string, MenuOpener> map;
  return map;
}

std::function<std::string(const std::string&)>& videoProvider() {
  static std::function<std::string(const std::string&)> provider;
  return provider;
}

// Trims spaces only, not tabs.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::string MenuItem::permissionPoint() const {
  // An empty point falls back to the caption. Either one is normalized, so " sj01 " and "SJ01"
  // give the same point.
  return normalizedPoint(point.empty() ? caption : point);
}

void registerMenuOption(const std::string& id, MenuOpener open) {
  if (open) {
    openers()[id] = std::move(open);
  } else {
    openers().erase(id);
  }
}

bool hasMenuOption(const std::string& id) {
  return openers().count(id) != 0;
}

std::string notAvailableText(const std::string& caption) {
  return "La opción \"" + caption + "\" todavía no está disponible en esta versión del programa.";
}

std::string companyNeededText(const std::string& caption) {
  const std::string& br = oApp().Rcarro;
  return "No hay una Empresa abierta: \"" + trimmed(caption) +
         "\" trabaja con los datos de una Empresa." + br +
         "Abra una desde \"Empresa\" - \"Selecciona Otra Empresa\".";
}

bool companyReadyFor(const MenuItem& item) {
  // No message is shown when the option needs no company or one is open.
  if (!item.needsCompany || companyIsOpen()) return true;
  FormBase().xMsgStop(companyNeededText(item.caption));
  return false;
}

void runMenuOption(const std::string& id, const std::string& caption) {
  const std::string name = trimmed(caption);
  auto it = openers().find(id);
  if (it == openers().end()) {
    FormBase().xMsgInfo(notAvailableText(name));
    return;
  }
  MenuOpener open = it->second;  // a copy: the opener may register others while it runs
  open(name);
}

void setVideoAddressProvider(std::function<std::string(const std::string& caption)> provider) {
  videoProvider() = std::move(provider);
}

std::string videoAddress(const std::string& caption) {
  const std::string entry = trimmed(caption);
  return videoProvider() ? videoProvider()(entry) : videoAddressSetting(entry);
}

}  // namespace rd
