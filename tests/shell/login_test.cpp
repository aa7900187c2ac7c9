/*
 * Tests the login layer: password hashing and checking, refusal of stored hashes whose cost fields
 * fall outside the accepted range, the first-run supervisor and its forced password change, and
 * save and delete rules that keep one supervisor and unique names. It also covers remembered
 * credentials kept out of the settings file in plain text, and the login window driven through
 * scripted keys. LoginTest tests use the ShellTest fixture and its root() folder. A successful
 * checkLogin fills oApp(), which several tests read afterwards. Window steps are queued with
 * whenActive before Acceso::New opens the login window, and their results are checked after New
 * returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/settings/ini_values.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "kit/secrets/secrets.h"
#include "shell/login/acceso.h"
#include "shell/login/passwords.h"
#include "shell/login/users.h"
#include "shell_fixture.h"

namespace rd {
namespace {

using LoginTest = ShellTest;

// Reads the Clave column of the Usu row with code cod through a bound parameter; when no row has
// that code it returns an empty string instead of failing.
std::string storedPassword(int cod) {
  const ResultSet rows = SQLSELECT_USU("SELECT Clave FROM Usu WHERE CodUsu = ?", {Value(cod)});
  return rows.empty() ? "" : rows.front().get("Clave").text();
}

// A hash starts with the $argon2id$ prefix, which rfind at position 0 checks at the start only.
// Two hashes of one password differ because each is salted, and the comparison is case sensitive.
// A stored value that is not a hash is compared as plain text, and on a match rehash carries a new
// hash to store. An empty password fails even against an empty stored value.
TEST(Passwords, Argon2idHashesAndLegacyPlainValues) {
  const std::string hash = hashPassword("secreto");
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_NE(hash, hashPassword("secreto")) << "salted";
  EXPECT_TRUE(verifyPassword("secreto", hash).matches);
  EXPECT_TRUE(verifyPassword("secreto", hash).rehash.empty());
  EXPECT_FALSE(verifyPassword("Secreto", hash).matches);
  const PasswordCheck legacy = verifyPassword("vieja", "vieja");
  EXPECT_TRUE(legacy.matches);
  EXPECT_TRUE(isPasswordHash(legacy.rehash));
  EXPECT_FALSE(verifyPassword("", "").matches) << "an empty password never logs in";
}

// Each variant keeps the program's own salt and hash and swaps only the version and cost fields:
// oversized values, too many lanes, a number too long to parse, zero, too little memory, another
// version, a missing or empty field, or a negative value. Each must be flagged damaged and must
// not match.
TEST(DamagedPasswordHash, CostFieldsBeyondWhatTheProgramWritesAreRefusedBeforeHashing) {
  const std::string own = hashPassword("secreto");
  ASSERT_FALSE(verifyPassword("secreto", own).damaged);
  // For "$argon2id$v=19$m=...,t=...,p=1$SALT$HASH", find("p=") locates the lanes field and the
  // next '$' is the one before the salt, so saltAndHash is "$SALT$HASH".
  const std::string saltAndHash = own.substr(own.find('$', own.find("p=")));
  for (const char* fields :
       {"v=19$m=65536,t=4294967295,p=1", "v=19$m=4294967295,t=2,p=1", "v=19$m=65536,t=2,p=255",
        "v=19$m=65536,t=99999999999999999999999,p=1", "v=19$m=65536,t=0,p=1", "v=19$m=4,t=2,p=1",
        "v=16$m=65536,t=2,p=1", "v=19$m=65536,t=2", "v=19$m=,t=2,p=1", "v=19$m=65536,t=-1,p=1"}) {
    const PasswordCheck check =
        verifyPassword("secreto", "$argon2id$" + std::string(fields) + saltAndHash);
    EXPECT_TRUE(check.damaged) << fields;
    EXPECT_FALSE(check.matches) << fields;
  }
  // t=3 lies within the accepted range, so this value is verified rather than refused; it does not
  // match because the salt and hash were made with other cost fields.
  const PasswordCheck stronger =
      verifyPassword("secreto", "$argon2id$v=19$m=65536,t=3,p=1" + saltAndHash);
  EXPECT_FALSE(stronger.damaged) << "a cost within the range is verified (and differs here)";
  EXPECT_FALSE(stronger.matches);
}

// A stored hash with an oversized time cost must give DamagedRecord without logging anyone in, and
// the login window must show the damagedUserText for that name.
TEST_F(LoginTest, AUserWhoseStoredHashIsDamagedIsToldSoWithoutHashing) {
  ASSERT_TRUE(ensureUserTables() && insertFirstRunAccountIfNone());
  ASSERT_TRUE(SQLINSERT_USU(
      "INSERT INTO Usu (CodUsu, NomUsu, Nivel, Clave, NoSelEmp, NoCreaEmp) VALUES (3, 'Ana', 2, "
      "'$argon2id$v=19$m=65536,t=4294967295,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhh', "
      "0, 0)"));
  EXPECT_EQ(checkLogin("Ana", "cualquiera"), LoginOutcome::DamagedRecord);
  EXPECT_EQ(oApp().n_CodUsu, 0);
  std::string seen;
  // These steps run once the login window is active: they read the message line after Confirma,
  // then press Salir so that New returns.
  whenActive([&] {
    kit::setValue(kLoginWindow, "Nom", "Ana");
    kit::setValue(kLoginWindow, "Clave", "cualquiera");
    kit::sendKey(kLoginWindow, "Confirma", "Enter");
    seen = kit::getValue(kLoginWindow, "L_Mensajes").text();
    kit::sendKey(kLoginWindow, "Salir", "Enter");
  });
  Acceso login;
  login.New();
  EXPECT_NE(seen.find(damagedUserText("Ana")), std::string::npos) << seen;
}

TEST_F(LoginTest, FirstLoginCreatesTheSupervisorWhoMustChooseANewPassword) {
  // Against an empty root, the first check creates usu.db with one supervisor S at Nivel 1 holding
  // a hashed password, then reports the unknown name.
  EXPECT_EQ(checkLogin("nadie", "x"), LoginOutcome::UnknownUser);
  EXPECT_TRUE(std::filesystem::exists(root() + "usu.db"));
  const ResultSet users = SQLSELECT_USU("SELECT * FROM Usu");
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].get("NomUsu").text(), "S");
  EXPECT_EQ(users[0].get("Nivel").number(), 1);
  EXPECT_TRUE(isPasswordHash(users[0].get("Clave").text()));

  EXPECT_EQ(checkLogin("S", "mal"), LoginOutcome::WrongPassword);
  EXPECT_EQ(checkLogin("s", "S"), LoginOutcome::UnknownUser) << "names compare exactly";
  // The right first-run password is accepted but demands a change before the user counts as logged
  // in.
  EXPECT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
  // An empty result means the new password is accepted. An empty password, two different entries,
  // or the first-run password itself are each refused with their own text.
  EXPECT_EQ(newPasswordRefusal("", ""), "Debe ingresar una Contraseña");
  EXPECT_EQ(newPasswordRefusal("abc", "abd"), "Las Contraseñas ingresadas no coinciden");
  EXPECT_EQ(newPasswordRefusal("S", "S"),
            "La Contraseña debe ser distinta de la Contraseña inicial");
  // After the change, a login fills oApp with code 1, level 1 and lNoSelEmp false, taken from the
  // row made on first run.
  ASSERT_TRUE(setUserPassword(1, "Nueva.2024"));
  EXPECT_EQ(checkLogin("S", "Nueva.2024"), LoginOutcome::Ok);
  EXPECT_EQ(oApp().n_CodUsu, 1);
  EXPECT_EQ(oApp().n_Nivel, 1);
  EXPECT_FALSE(oApp().lNoSelEmp);

  // The first-run account is a setting.
  kit::iniWriteString(root() + "Parametros.Ini", "Usuarios", "PrimeraClave", "Otra");
  EXPECT_EQ(firstRunPassword(), "Otra");
}

// A plain Clave matches once, the login replaces it with a hash, and the second login matches that
// hash. The row's Nivel 2 and NoSelEmp 1 reach oApp as n_Nivel and lNoSelEmp true.
TEST_F(LoginTest, ALegacyPlainPasswordIsMatchedOnceAndRehashed) {
  ASSERT_TRUE(ensureUserTables());
  ASSERT_TRUE(
      SQLINSERT_USU("INSERT INTO Usu (CodUsu, NomUsu, Nivel, Clave, NoSelEmp, NoCreaEmp) "
                    "VALUES (3, 'Ana', 2, 'clara', 1, 1)"));
  EXPECT_EQ(checkLogin("Ana", "clara"), LoginOutcome::Ok);
  EXPECT_TRUE(isPasswordHash(storedPassword(3)));
  EXPECT_EQ(checkLogin("Ana", "clara"), LoginOutcome::Ok);
  EXPECT_EQ(oApp().n_Nivel, 2);
  EXPECT_TRUE(oApp().lNoSelEmp);
}

// While supervisor 1 is the only one, moving it to level 2 or deleting it is refused. Once a
// second supervisor J is stored, both are allowed. Names clash exactly, so a lowercase s is a new
// name, and it still needs a password.
TEST_F(LoginTest, TheLastSupervisorStaysAndNamesAreUnique) {
  ASSERT_TRUE(ensureUserTables() && insertFirstRunAccountIfNone());
  EXPECT_EQ(userSaveRefusal(1, "S", 2, "", false),
            "Debe quedar al menos un Usuario con Nivel Supervisor");
  EXPECT_EQ(userDeleteRefusal(1), "No es posible borrar el último Usuario con Nivel Supervisor");
  EXPECT_EQ(userSaveRefusal(2, "S", 2, "x", true), "Ya existe un Usuario con el Nombre: S");
  EXPECT_EQ(userSaveRefusal(2, "s", 2, "", true), "Debe ingresar una Clave para el Usuario");
  EXPECT_EQ(userSaveRefusal(2, "s", 1, "x", true), "");
  ASSERT_TRUE(
      SQLINSERT_USU("INSERT INTO Usu (CodUsu, NomUsu, Nivel, Clave) VALUES (2, 'J', 1, 'x')"));
  EXPECT_EQ(userSaveRefusal(1, "S", 2, "", false), "");
  EXPECT_EQ(userDeleteRefusal(1), "");
}

// Remembering writes Usuario=Ana but never the password as typed. The key file must have mode
// 0600, and loading restores both name and password into oApp. Forgetting blanks the keys and sets
// RecuerdaClave to F.
TEST_F(LoginTest, RememberedPasswordIsProtectedUnderAPrivateKey) {
  rememberCredentials(true, "Ana", "clave secreta");
  const std::string text = rdtest::readFile(oApp().ArchIni);
  EXPECT_EQ(text.find("clave secreta"), std::string::npos);
  EXPECT_NE(text.find("Usuario=Ana"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(kit::secretKeyFile().c_str(), &st), 0);
  // Masking st_mode with 0777 drops the file type bits, so only owner read and write may remain.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  oApp().c_Clave.clear();
  loadRememberedCredentials();
  EXPECT_TRUE(oApp().lRecuerdaClave);
  EXPECT_EQ(oApp().c_NomUsu, "Ana");
  EXPECT_EQ(oApp().c_Clave, "clave secreta");

  rememberCredentials(false, "Ana", "clave secreta");
  const auto ini = kit::IniFile::load(oApp().ArchIni);
  // The "?" default is returned only for an absent key, so an empty result shows the key is
  // present but blank.
  EXPECT_EQ(ini.get("Seteos", "Usuario", "?"), "");
  EXPECT_EQ(ini.get("Seteos", "Clave", "?"), "");
  EXPECT_EQ(ini.get("Seteos", "RecuerdaClave", "?"), "F");
}

// The first attempt uses an unknown name and the second a wrong password, each leaving its text in
// L_Mensajes. The third uses the first-run password, which opens the new-password window, where
// the nested steps confirm Nueva.1. The login window then closes with the supervisor logged in and
// the program not ending.
TEST_F(LoginTest, LoginWindowRefusesThenAsksForANewPassword) {
  std::vector<std::string> seen;
  whenActive([&] {
    kit::setValue(kLoginWindow, "Nom", "Pedro");
    kit::setValue(kLoginWindow, "Clave", "S");
    kit::sendKey(kLoginWindow, "Confirma", "Enter");
    seen.push_back(kit::getValue(kLoginWindow, "L_Mensajes").text());
    kit::setValue(kLoginWindow, "Nom", "S");
    kit::setValue(kLoginWindow, "Clave", "otra");
    kit::sendKey(kLoginWindow, "Confirma", "Enter");
    seen.push_back(kit::getValue(kLoginWindow, "L_Mensajes").text());
    kit::setValue(kLoginWindow, "Clave", "S");
    // Queued before the Confirma press that opens the new-password window, so these steps run once
    // that window is active.
    whenActive([&] {
      kit::setValue(kNewPasswordWindow, "Clave1", "Nueva.1");
      kit::setValue(kNewPasswordWindow, "Clave2", "Nueva.1");
      kit::sendKey(kNewPasswordWindow, "Confirma", "Enter");
    });
    kit::sendKey(kLoginWindow, "Confirma", "Enter");
  });
  Acceso login;
  login.New();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find("El Usuario no existe"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("Clave Incorrecta"), std::string::npos) << seen[1];
  EXPECT_FALSE(kit::windowExists(kLoginWindow));
  EXPECT_FALSE(programEnding());
  EXPECT_EQ(oApp().n_CodUsu, 1);
  EXPECT_EQ(oApp().n_Nivel, 1);
  EXPECT_EQ(checkLogin("S", "Nueva.1"), LoginOutcome::Ok);
}

// Salir closes the login with no user: programEnding is true, n_CodUsu stays 0 and n_Nivel is 2,
// not the supervisor level 1.
TEST_F(LoginTest, LeavingTheLoginEndsTheProgram) {
  whenActive([] { kit::sendKey(kLoginWindow, "Salir", "Enter"); });
  Acceso login;
  login.New();
  EXPECT_TRUE(programEnding());
  EXPECT_EQ(oApp().n_CodUsu, 0);
  EXPECT_EQ(oApp().n_Nivel, 2) << "nobody is a supervisor before logging in";
}

}  // namespace
}  // namespace rd
