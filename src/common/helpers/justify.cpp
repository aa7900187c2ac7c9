#include "common/helpers/justify.h"

#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "value/cp1252.h"

namespace rd {
namespace {

enum class Side { Left, Right };

std::string justify(std::string text, std::string fill, int width, Side padSide) {
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  if (fill.empty()) fill = " ";
#pragma GCC diagnostic pop
  fill = utf8Left(fill, 1);
  if (width < 0) width = static_cast<int>(utf8Length(text));
  const auto w = static_cast<std::size_t>(width);
  text = trimBlanks(utf8Left(text, w));
  const std::size_t length = utf8Length(text);
  std::string padding;
  for (std::size_t i = length; i < w; ++i) padding += fill;
  return padSide == Side::Left ? padding + text : text + padding;
}

}  // namespace

std::string RJUST(const Value& value, const std::string& fill, int width,
                  std::optional<bool> keepZero) {
  std::string text = valueText(value);
  std::string padWith = fill;
  if (keepZero == false && KX_CONVANUM(Value(text)).number() == 0.0) {
    text.clear();
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    padWith = " ";
#pragma GCC diagnostic pop
  }
  return justify(std::move(text), std::move(padWith), width, Side::Left);
}

std::string LJUST(const Value& value, const std::string& fill, int width) {
  return justify(valueText(value), fill, width, Side::Right);
}

}  // namespace rd
