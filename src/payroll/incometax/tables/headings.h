#pragma once

#include <string>
#include <vector>

namespace rd {

// The income-tax headings of a concept (TConce.Gcias): 1 to 10, each with a name and a help
// text; 0 is a concept without heading.
class TGanancias {
 public:
  static constexpr const char* kTitulo = "Respecto a Ganancias 4ta Categoría";
  static constexpr int kGravados = 1;
  static constexpr int kDeducGenerales = 2;
  static constexpr int kDonaciones = 3;
  static constexpr int kConyuge = 4;
  static constexpr int kHijo = 5;
  static constexpr int kOtrasCargas = 6;
  static constexpr int kEspecialAutonomos = 7;
  static constexpr int kEspecialEmpleados = 8;
  static constexpr int kProrrateable = 9;
  static constexpr int kExento = 10;

  // The ten names and help texts, in heading order.
  static const std::vector<std::string>& aNombres();
  static const std::vector<std::string>& aMensajes();
  // The name of a heading; "" outside 1 to 10.
  static std::string Nombre(double heading);
  // The help text of a heading; "" outside 1 to 10.
  static std::string Mensaje(double heading);
};

}  // namespace rd
