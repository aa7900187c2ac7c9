#pragma once

#include <optional>
#include <string>

namespace rd {

// The whole bytes of a picture file, read once to check its data; nullopt when the file cannot
// be read whole or is larger than 64 MB (logos, backgrounds and signatures are far smaller).
std::optional<std::string> readPictureFile(const std::string& path);

}  // namespace rd
