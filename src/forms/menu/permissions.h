#pragma once

#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "forms/menu/menu.h"
#include "value/row.h"

namespace rd {

// Positions of a permission entry of oApp().aPermisos, one entry per distinct permission point
// of the menu: {Excluye, Menu, Descrip, Punto, Reg}. "Excluye" true means the option is allowed
// (the column of table UsuExcl keeps that name); "Punto" is trimmed and upper-cased; "Reg" is
// left to the users window, which marks the entries stored in UsuExcl.
enum PermisoField { kPermExcluye = 0, kPermMenu, kPermDescrip, kPermPunto, kPermReg };

// A permission point in the form the entries keep: trimmed and upper-cased.
std::string normalizedPoint(const std::string& point);

// Appends the entries of a menu group's options to `permisos`: one per point not yet listed,
// allowed, described by the caption of its first option, prefixed by the caption of the "GRUPO"
// header it follows (until a "FIN GRUPO").
void LlenaPermisos(ValueTable& permisos, const std::string& group,
                   const std::vector<MenuItem>& items);

// The same for the application's permission list, oApp().aPermisos.
void LlenaPermisos(const std::string& group, const std::vector<MenuItem>& items);

// Allows every entry, then gives each entry whose point matches a stored row's "Punto" (trimmed,
// without regard to case) that row's "Excluye". Rows without an entry are ignored.
void applyStoredPermissions(ValueTable& permisos, const ResultSet& rows);

// Refuses every entry: what a user gets when his stored permissions cannot be read.
void refuseAll(ValueTable& permisos);

// Whether the point may be run: the answer of its entry; a point without an entry is allowed.
bool permissionOf(const ValueTable& permisos, const std::string& point);

// Applies the logged-in user's stored permissions (table UsuExcl of usu.db, rows of
// oApp().n_CodUsu) to oApp().aPermisos. A users database without that table allows every point;
// one that cannot be opened or read, or is damaged, refuses every point (the failure has been
// reported) rather than leaving them open.
void Permisos();

// Whether the user may run the option of `point`; when not, shows the stop box
// "No tiene permiso de acceso a este punto del aplicativo.", followed by kUsuariosDanada when
// the last Permisos could not read the users database.
bool PermisoDeAcceso(const std::string& point);

inline constexpr const char* kSinPermiso =
    "No tiene permiso de acceso a este punto del aplicativo.";
inline constexpr const char* kUsuariosDanada =
    "La base de datos de usuarios (usu.db) está dañada o no se puede leer: los permisos "
    "guardados no se pudieron consultar.";

}  // namespace rd
