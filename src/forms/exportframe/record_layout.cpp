/*
 * Builds field specifications and turns values into fixed-width record text. The factory functions
 * fill a FieldSpec, and amountField also derives digit counts from a picture and rejects a picture
 * that does not fill its field. formatField picks left or right justification, or the amount and
 * cents helpers, by the field's form; those helpers replace a value that is too large with
 * asterisks and raise an overflow flag. RecordLayout's constructor checks that the fields are
 * contiguous from column 1 and end at the record length. format joins the field texts, collecting
 * overflowed and cut headers and clearing lengthOk on any character-count mismatch.
 */
#include "forms/exportframe/record_layout.h"

#include <stdexcept>

#include "common/helpers/justify.h"
#include "value/cp1252.h"
#include "value/rounding.h"

namespace rd {
namespace {

std::string stars(int width) {
  return std::string(static_cast<std::size_t>(width), '*');
}

// Digits of the amount's whole cents, without leading zeros ("0" for zero).
std::string centsDigits(const DecimalDigits& d) {
  // Joining the integer and fraction digits gives the cents directly: 4.35 becomes "4" + "35" =
  // "435", and 0.05 becomes "005", which is stripped to "5".
  std::string digits = d.integer + d.fraction;
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

std::string amountText(const FieldSpec& f, double value, bool& overflow) {
  const DecimalDigits d = roundedDigits(value, f.decimals);
  std::string text = d.negative ? "-" : "";
  text += d.integer;
  if (f.decimals > 0) text += "," + d.fraction;
  // The comma takes one position, so "99999.99" gives 5 + 2 + 1 = 8. The minus sign counts against
  // this width, so "-12345,00" (9 characters) overflows an 8-wide picture.
  const int pictureWidth = f.integerDigits + (f.decimals > 0 ? f.decimals + 1 : 0);
  if (static_cast<int>(text.size()) > pictureWidth) {
    overflow = true;
    return stars(f.width);
  }
  // amountField requires the picture width to equal the field width, so a text that passed the
  // test above only needs padding. A negative value therefore gets fill before its sign.
  return RJUST(Value(text), f.fill, f.width);
}

std::string centsText(const FieldSpec& f, double value, bool& overflow) {
  const DecimalDigits d = roundedDigits(value, 2);
  const std::string digits = centsDigits(d);
  // A negative amount gives up one position to its sign: width 6 and -4.35 leave room 5, giving
  // "-" + "00435".
  const int room = d.negative ? f.width - 1 : f.width;
  if (static_cast<int>(digits.size()) > room) {
    overflow = true;
    return stars(f.width);
  }
  const std::string padded =
      std::string(static_cast<std::size_t>(room) - digits.size(), '0') + digits;
  return d.negative ? "-" + padded : padded;
}

}  // namespace

FieldSpec textField(std::string header, int from, int width, std::string fill) {
  return {std::move(header), from, width, FieldForm::Text, std::move(fill)};
}

FieldSpec codeField(std::string header, int from, int width, std::string fill) {
  return {std::move(header), from, width, FieldForm::Code, std::move(fill)};
}

FieldSpec amountField(std::string header, int from, int width, const std::string& picture,
                      std::string fill) {
  FieldSpec f{std::move(header), from, width, FieldForm::Amount, std::move(fill)};
  const std::size_t point = picture.find('.');
  const std::string integerPart = picture.substr(0, point);
  // Only nines count as digits, and the "@E " prefix is ignored: "@E 99999.99" gives 5 integer
  // digits and 2 decimals.
  for (char c : integerPart) f.integerDigits += c == '9';
  if (point != std::string::npos) {
    for (char c : picture.substr(point + 1)) f.decimals += c == '9';
  }
  const int pictureWidth = f.integerDigits + (f.decimals > 0 ? f.decimals + 1 : 0);
  // This check keeps amountText's overflow test in step with the field width.
  if (pictureWidth != width) {
    throw std::logic_error("picture " + picture + " does not fill field " + f.header);
  }
  return f;
}

FieldSpec centsField(std::string header, int from, int width) {
  // centsText pads with '0' itself and never reads the fill.
  return {std::move(header), from, width, FieldForm::Cents, "0"};
}

std::string formatField(const FieldSpec& field, const Value& value, bool* overflow) {
  bool over = false;
  std::string text;
  switch (field.form) {
    case FieldForm::Text:
      text = LJUST(value, field.fill, field.width);
      break;
    case FieldForm::Code:
      text = RJUST(value, field.fill, field.width);
      break;
    case FieldForm::Amount:
      text = amountText(field, value.number(), over);
      break;
    case FieldForm::Cents:
      text = centsText(field, value.number(), over);
      break;
  }
  // The flag is optional; with a null pointer it is dropped.
  if (overflow) *overflow = over;
  return text;
}

RecordLayout::RecordLayout(std::string name, int length, std::vector<FieldSpec> fields)
    : name_(std::move(name)), length_(length), fields_(std::move(fields)) {
  int next = 1;
  for (const FieldSpec& f : fields_) {
    // Each field must start where the previous one ended: widths 4 and 8 must start at 1 and 5,
    // which brings next to 13. A width of zero or less is rejected the same way, although the
    // message names only the start.
    if (f.from != next || f.width <= 0) {
      throw std::logic_error("layout " + name_ + ": field " + f.header + " starts at " +
                             std::to_string(f.from) + ", expected " + std::to_string(next));
    }
    next += f.width;
  }
  // next is one past the last column, so 13 - 1 = 12 must equal the record length.
  if (next - 1 != length_) {
    throw std::logic_error("layout " + name_ + ": fields end at " + std::to_string(next - 1) +
                           ", record length is " + std::to_string(length_));
  }
}

std::vector<std::string> RecordLayout::headers() const {
  std::vector<std::string> out;
  out.reserve(fields_.size());
  for (const FieldSpec& f : fields_) out.push_back(f.header);
  return out;
}

FormattedRecord RecordLayout::format(const std::vector<Value>& values) const {
  FormattedRecord r;
  r.fields.reserve(fields_.size());
  // The extra bytes allow for multibyte UTF-8 characters, since the length counts characters.
  r.text.reserve(static_cast<std::size_t>(length_) + 16);
  // A value missing at the end is formatted as a default Value, and one shared instance serves
  // every call.
  static const Value kNil;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    bool over = false;
    std::string text = formatField(fields_[i], i < values.size() ? values[i] : kNil, &over);
    // Widths count UTF-8 characters, not bytes.
    if (utf8Length(text) != static_cast<std::size_t>(fields_[i].width)) r.lengthOk = false;
    if (over) r.overflowed.push_back(fields_[i].header);
    // The value's text from RJUST without a width is compared with the field width. Only values
    // that were actually given can be reported as cut.
    if (fields_[i].form == FieldForm::Code && i < values.size() &&
        utf8Length(RJUST(values[i], " ")) > static_cast<std::size_t>(fields_[i].width)) {
      r.cut.push_back(fields_[i].header);
    }
    r.text += text;
    r.fields.push_back(std::move(text));
  }
  // The whole record is checked again even though the constructor proved that the widths add up to
  // the length.
  if (utf8Length(r.text) != static_cast<std::size_t>(length_)) r.lengthOk = false;
  return r;
}

}  // namespace rd
