// "&Contratos" of the period window's print drop-down: the contract dialog over the receipts in
// memory, printed to a PDF read back with pdftotext.
#include <gtest/gtest.h>

#include "payroll/employees/contract/contrato.h"
#include "payroll/run/windows/run_windows_fixture.h"
#include "print/fake_print_system.h"
#include "print/pdf_test_support.h"

namespace rd {
namespace {

constexpr int kAlta = 107;
constexpr int kContratos = 7;  // the print drop-down's "&Contratos"

class PeriodContractsTest : public PeriodsWindowTest {};

TEST_F(PeriodContractsTest, ContratosPrintsTheLiveReceiptsOfThePeriod) {
  rdtest::FakePrintSystem printers;  // no printer: the contracts go to a PDF
  rdtest::writeFile(oApp().Path + "Contrato.Txt",
                    "Contrato de Apellido_y_Nombres_Empleado por Per\xED"
                    "odo_de_Pago");
  oApp().nCtoSJCop = 1;
  Sj01 t;
  bool dialogShown = false;
  // The nested handlers run as each modal window becomes active: this one in the period window,
  // the next in the contract dialog, the innermost in the print options.
  whenActive([&] {
    const std::string w = t.cFormDatos;
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    kit::setValue(w, "Per_Pago", "Mayo 2024");
    // Employee 2's receipt is marked deleted (nBaja 1), so it must print no contract.
    for (const auto& [legajo, nom, baja] :
         {std::tuple{1.0, "Perez Juan", 0}, std::tuple{2.0, "Gomez Ana", 1}}) {
      ReceiptHeader h;
      h.Legajo = legajo;
      h.Nom = nom;
      h.nBaja = baja;
      t.run.aRecibos().push_back(h);
    }
    // Registered before the drop-down click so that it is waiting when the contract dialog opens.
    whenActive([&] {
      dialogShown = kit::windowExists(Contrato::kDialog);
      whenActive([] {
        kit::setValue("FormOpcImp", "CB_DESTINO", 4);
        kit::sendKey("FormOpcImp", "Size", "F10");
      });
      // Confirming opens the print options, which the handler above answers, and then the dialog
      // is closed.
      kit::doMethod(Contrato::kDialog, "Confirma", "Click");
      kit::release(Contrato::kDialog);
    });
    kit::doMethod(w, "Impresion", "Click", {kContratos});
    ui.answer(kit::MsgAnswer::Yes);
    // Esc leaves the period window, so AltasYModif can return.
    kit::sendKey(w, "NomLiq", "Esc");
  });
  t.AltasYModif(kAlta);
  EXPECT_TRUE(dialogShown);
  ASSERT_EQ(printers.opened.size(), 1u);
  // The "-" makes pdftotext write the text to standard output.
  const auto text = rdtest::runCommand("pdftotext -layout '" + printers.opened[0] + "' -").output;
  EXPECT_NE(text.find("Contrato de Perez Juan por Mayo 2024"), std::string::npos) << text;
  EXPECT_EQ(text.find("Gomez Ana"), std::string::npos) << "a deleted receipt gets no contract";
}

}  // namespace
}  // namespace rd
