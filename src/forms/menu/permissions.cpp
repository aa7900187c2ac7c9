#include "forms/menu/permissions.h"

#include <algorithm>
#include <cctype>

#include "data/sql/sql.h"
#include "forms/base/form_base.h"

namespace rd {
namespace {

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::vector<Value>* findEntry(ValueTable& permisos, const std::string& point) {
  const std::string key = normalizedPoint(point);
  for (auto& entry : permisos) {
    if (entry.size() > kPermPunto && entry[kPermPunto].text() == key) return &entry;
  }
  return nullptr;
}

// A stored "Excluye" as the logical it means (the column may read back as 1/0 or a logical).
bool storedAllows(const Value& v) {
  if (v.isLogical()) return v.logical();
  if (v.isNumber()) return v.number() != 0;
  const std::string t = normalizedPoint(v.text());
  return t == "1" || t == "T" || t == "TRUE" || t == ".T.";
}

// Why every point is refused, when the stored permissions could not be read ("" otherwise):
// the refusal names the cause, so the user looks at the database and not at his rights.
std::string& refusalCause() {
  static std::string cause;
  return cause;
}

}  // namespace

std::string normalizedPoint(const std::string& point) {
  std::string s = trimmed(point);
  // Upper-case ASCII letters only: points are ASCII codes or captions, and a byte-wise upper
  // case would break UTF-8 letters of captions used as points.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void LlenaPermisos(ValueTable& permisos, const std::string& group,
                   const std::vector<MenuItem>& items) {
  std::string prefix;
  for (const MenuItem& item : items) {
    const std::string caption = trimmed(item.caption);
    if (item.kind == MenuKind::Group) {
      prefix += caption + ": ";
    } else if (item.kind == MenuKind::EndGroup) {
      prefix.clear();
    } else if (item.kind == MenuKind::Option && item.action) {
      const std::string point = item.permissionPoint();
      if (findEntry(permisos, point)) continue;
      permisos.push_back(
          {Value(true), Value(group), Value(prefix + caption), Value(point), Value(0)});
    }
  }
}

void LlenaPermisos(const std::string& group, const std::vector<MenuItem>& items) {
  LlenaPermisos(oApp().aPermisos, group, items);
}

void applyStoredPermissions(ValueTable& permisos, const ResultSet& rows) {
  for (auto& entry : permisos) entry[kPermExcluye] = Value(true);
  for (const Row& row : rows) {
    if (auto* entry = findEntry(permisos, row.get("Punto").text())) {
      (*entry)[kPermExcluye] = Value(storedAllows(row.get("Excluye")));
    }
  }
}

void refuseAll(ValueTable& permisos) {
  for (auto& entry : permisos) entry[kPermExcluye] = Value(false);
}

bool permissionOf(const ValueTable& permisos, const std::string& point) {
  const std::string key = normalizedPoint(point);
  for (const auto& entry : permisos) {
    if (entry.size() > kPermPunto && entry[kPermPunto].text() == key) {
      return entry[kPermExcluye].logical();
    }
  }
  return true;
}

void Permisos() {
  AppGral& app = oApp();
  // The stored permissions must be readable: an unreadable or damaged users database leaves
  // every point closed rather than open (its failure has been reported when it was opened).
  refusalCause().clear();
  const DbHandle* db = SQLDB("UsuExcl", false);
  if (!db || db->damaged) {
    refuseAll(app.aPermisos);
    refusalCause() = kUsuariosDanada;
    return;
  }
  // A users database without the table holds no stored permission: every point is allowed.
  if (!SQLEXISTETABLA("UsuExcl")) {
    applyStoredPermissions(app.aPermisos, {});
    return;
  }
  const ResultSet rows =
      SQLSELECT_USU("SELECT Punto, Excluye FROM UsuExcl WHERE CodUsu = ?", {Value(app.n_CodUsu)});
  if (!sqlLastReadOk()) {
    refuseAll(app.aPermisos);
    refusalCause() = kUsuariosDanada;
    return;
  }
  applyStoredPermissions(app.aPermisos, rows);
}

bool PermisoDeAcceso(const std::string& point) {
  if (permissionOf(oApp().aPermisos, point)) return true;
  const std::string& cause = refusalCause();
  FormBase().xMsgStop(cause.empty() ? std::string(kSinPermiso)
                                    : std::string(kSinPermiso) + oApp().Rcarro + cause);
  return false;
}

}  // namespace rd
