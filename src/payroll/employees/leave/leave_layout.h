#pragma once

// The leave certificate's layout: its 28 positioned elements (the application object's
// `aSjLicen`, the company's changes in table RcLic) and its settings (section "Licencia" of the
// company settings: copies, margins, the header logo and the employer's signature).

#include <string>

#include "payroll/tables/receiptlayout/print_element.h"

namespace rd {

// The 28 built-in elements.
PrintLayout defaultLeaveLayout();

// Replaces `aSjLicen` by the built-in elements.
void VALORESXDEFECTOSJLICENCIA();
// Overlays the company's RcLic rows on `aSjLicen` by tag (rows of unknown tags are ignored).
void CARGARCLIC();
// The layout a certificate is drawn with: `aSjLicen` (the built-in elements when it is empty)
// with the company's RcLic rows over it.
PrintLayout leaveLayoutForPrinting();

// Writes every element to RcLic in one transaction and makes the layout `aSjLicen`; false
// (nothing taken) when the writing failed.
bool saveLeaveLayout(const PrintLayout& layout);

// Writes the application object's certificate settings to section "Licencia" of the company
// settings; false when the file could not be written.
bool writeLeaveSettings();

// The file of a stored picture name of the certificate (logo or signature): a bare name in the
// company folder; "" when the name is empty, is not bare or names no existing file.
std::string leavePictureFile(const std::string& stored);

}  // namespace rd
