#pragma once

// The company's employment-contract model: a Windows-1252 text file kept in the company folder.
// The setting "CtoSJ" holds its bare file name (default "Contrato.Txt"); a stored value with a
// folder part is reduced to its last name, so the model is never looked for outside the company.

#include <string>

namespace rd {

// The bare file name of the model for a stored setting value ("" -> "Contrato.Txt").
std::string contractModelName(const std::string& stored);
// The full path of the model in the open company's folder.
std::string contractModelPath(const std::string& stored);
// The model text in UTF-8; "" when the file does not exist.
std::string readContractModel(const std::string& stored);
// Writes the model text (UTF-8 in memory) in Windows-1252, whole; false when it could not be
// written (the file is left as it was).
bool writeContractModel(const std::string& stored, const std::string& text);

}  // namespace rd
