#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rd {

// {height, width} in pixels of a picture file that users choose for logos, backgrounds and
// signatures: JPEG (its frame header), Windows bitmap (its information header) or uncompressed
// TIFF (its first directory). nullopt for anything else, or when the header cannot be read.
std::optional<std::pair<int, int>> readPictureSize(const std::string& path);

// The same for the first bytes of a bitmap file.
std::optional<std::pair<int, int>> parseBmpSize(std::string_view head);

}  // namespace rd
