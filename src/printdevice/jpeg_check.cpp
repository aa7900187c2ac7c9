// Whether a JPEG's data is whole: every segment up to the end-of-image marker is walked, the
// tables a scan uses must have been given, the entropy-coded data may hold only stuffed bytes
// and restart markers in their order, and a baseline or extended sequential scan is decoded once
// (Huffman codes and coefficient counts, without the inverse transform) so that it is known to
// hold every block of the picture.

#include <array>
#include <cstdint>
#include <vector>

#include "printdevice/byte_order.h"
#include "printdevice/jpeg_info.h"

namespace rd {

namespace {

std::uint8_t byteAt(std::string_view b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]);
}

// A Huffman table in the canonical form of the JPEG standard (annex C).
struct HuffmanTable {
  bool defined = false;
  std::array<int, 17> minCode{}, maxCode{}, valPtr{};
  std::vector<std::uint8_t> values;
};

bool buildTable(HuffmanTable& t, std::string_view counts, std::string_view values) {
  t.values.assign(values.begin(), values.end());
  int code = 0, k = 0;
  for (int len = 1; len <= 16; ++len) {
    const int n = byteAt(counts, static_cast<std::size_t>(len - 1));
    t.valPtr[static_cast<std::size_t>(len)] = k;
    t.minCode[static_cast<std::size_t>(len)] = code;
    code += n;
    k += n;
    if (code > (1 << len)) return false;  // more codes than the length allows
    t.maxCode[static_cast<std::size_t>(len)] = n > 0 ? code - 1 : -1;
    code <<= 1;
  }
  t.defined = true;
  return true;
}

struct Component {
  int id = 0, h = 1, v = 1, tq = 0;
  int dcTable = 0, acTable = 0;
};

// Reads the bits of one entropy-coded segment (up to the next marker that is not a stuffed
// byte or a restart marker). Running past its end is a failure: whole data never needs it.
class BitReader {
 public:
  BitReader(std::string_view data, std::size_t pos) : b_(data), pos_(pos) {}

  bool bit(int& out) {
    if (left_ == 0) {
      if (pos_ >= b_.size()) return false;
      std::uint8_t c = byteAt(b_, pos_);
      if (c == 0xFF) {
        if (pos_ + 1 >= b_.size() || byteAt(b_, pos_ + 1) != 0x00) return false;  // a marker
        pos_ += 2;
      } else {
        ++pos_;
      }
      current_ = c;
      left_ = 8;
    }
    --left_;
    out = (current_ >> left_) & 1;
    return true;
  }

  bool bits(int n, int& out) {
    out = 0;
    for (int i = 0; i < n; ++i) {
      int x;
      if (!bit(x)) return false;
      out = (out << 1) | x;
    }
    return true;
  }

  bool decode(const HuffmanTable& t, int& value) {
    int code = 0;
    for (int len = 1; len <= 16; ++len) {
      int x;
      if (!bit(x)) return false;
      code = (code << 1) | x;
      const auto l = static_cast<std::size_t>(len);
      if (t.maxCode[l] >= 0 && code <= t.maxCode[l] && code >= t.minCode[l]) {
        const auto at = static_cast<std::size_t>(t.valPtr[l] + code - t.minCode[l]);
        if (at >= t.values.size()) return false;
        value = t.values[at];
        return true;
      }
    }
    return false;  // no code of any length matches
  }

  // At a restart interval's end: the padding bits are dropped and RSTn must follow.
  bool restart(int expected) {
    left_ = 0;
    if (pos_ + 1 >= b_.size() || byteAt(b_, pos_) != 0xFF ||
        byteAt(b_, pos_ + 1) != 0xD0 + (expected & 7))
      return false;
    pos_ += 2;
    return true;
  }

 private:
  std::string_view b_;
  std::size_t pos_;
  int left_ = 0;
  std::uint8_t current_ = 0;
};

bool decodeBlock(BitReader& in, const HuffmanTable& dc, const HuffmanTable& ac) {
  int s, extra;
  if (!in.decode(dc, s) || s > 11 || !in.bits(s, extra)) return false;
  for (int k = 1; k < 64;) {
    int rs;
    if (!in.decode(ac, rs)) return false;
    const int r = rs >> 4, size = rs & 15;
    if (size == 0) {
      if (r != 15) break;  // end of block
      k += 16;
      continue;
    }
    k += r;
    if (k > 63 || size > 10 || !in.bits(size, extra)) return false;
    ++k;
  }
  return true;
}

struct Frame {
  bool seen = false, sequential = false;
  int width = 0, height = 0, hMax = 1, vMax = 1;
  std::vector<Component> components;
};

// Decodes one sequential scan whose entropy data starts at `pos`.
bool decodeScan(std::string_view b, std::size_t pos, const Frame& f,
                const std::vector<const Component*>& scan,
                const std::array<HuffmanTable, 4>& dcTables,
                const std::array<HuffmanTable, 4>& acTables, int restartInterval) {
  auto ceilDiv = [](long long a, long long d) { return (a + d - 1) / d; };
  long long mcus;
  if (scan.size() == 1) {  // one component: its own blocks, one per unit
    const Component& c = *scan.front();
    mcus = ceilDiv(ceilDiv(static_cast<long long>(f.width) * c.h, f.hMax), 8) *
           ceilDiv(ceilDiv(static_cast<long long>(f.height) * c.v, f.vMax), 8);
  } else {
    mcus = ceilDiv(f.width, 8LL * f.hMax) * ceilDiv(f.height, 8LL * f.vMax);
  }
  BitReader in(b, pos);
  int restarts = 0;
  for (long long m = 0; m < mcus; ++m) {
    if (restartInterval > 0 && m > 0 && m % restartInterval == 0 && !in.restart(restarts++))
      return false;
    for (const Component* c : scan) {
      const int blocks = scan.size() == 1 ? 1 : c->h * c->v;
      for (int i = 0; i < blocks; ++i) {
        if (!decodeBlock(in, dcTables[static_cast<std::size_t>(c->dcTable)],
                         acTables[static_cast<std::size_t>(c->acTable)]))
          return false;
      }
    }
  }
  return true;
}

// The end of the entropy-coded data that starts at `pos`: the next marker other than a stuffed
// byte or a restart marker; npos when the data runs to the end of the file or holds a restart
// marker out of order.
std::size_t entropyEnd(std::string_view b, std::size_t pos) {
  int expected = 0;
  while (pos + 1 < b.size()) {
    if (byteAt(b, pos) != 0xFF) {
      ++pos;
      continue;
    }
    const std::uint8_t m = byteAt(b, pos + 1);
    if (m == 0x00) {
      pos += 2;
    } else if (m >= 0xD0 && m <= 0xD7) {
      if (m != 0xD0 + expected) return std::string_view::npos;
      expected = (expected + 1) & 7;
      pos += 2;
    } else if (m == 0xFF) {
      ++pos;  // fill byte before a marker
    } else {
      return pos;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool jpegDataIsWhole(std::string_view b) {
  if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return false;
  Frame frame;
  std::array<HuffmanTable, 4> dcTables, acTables;
  std::array<bool, 4> quantDefined{};
  int restartInterval = 0, scans = 0;
  std::size_t pos = 2;
  while (pos + 1 < b.size()) {
    if (byteAt(b, pos) != 0xFF) return false;
    const std::uint8_t marker = byteAt(b, pos + 1);
    pos += 2;
    if (marker == 0xFF) {  // fill byte
      --pos;
      continue;
    }
    if (marker == 0xD9) return frame.seen && scans > 0;  // end of image
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (pos + 2 > b.size()) return false;
    const auto len = static_cast<std::size_t>(be16(b, pos));
    if (len < 2 || pos + len > b.size()) return false;
    std::string_view seg = b.substr(pos + 2, len - 2);
    pos += len;
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      if (frame.seen || seg.size() < 6) return false;
      frame.seen = true;
      frame.sequential = marker != 0xC2;
      frame.height = be16(seg, 1);
      frame.width = be16(seg, 3);
      const int count = byteAt(seg, 5);
      if (byteAt(seg, 0) != 8 || frame.width == 0 || frame.height == 0 || count == 0 ||
          seg.size() < 6 + 3 * static_cast<std::size_t>(count))
        return false;
      for (int i = 0; i < count; ++i) {
        const std::size_t at = 6 + 3 * static_cast<std::size_t>(i);
        Component c{byteAt(seg, at), byteAt(seg, at + 1) >> 4, byteAt(seg, at + 1) & 15,
                    byteAt(seg, at + 2)};
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.tq > 3) return false;
        frame.hMax = std::max(frame.hMax, c.h);
        frame.vMax = std::max(frame.vMax, c.v);
        frame.components.push_back(c);
      }
    } else if (marker == 0xC4) {  // Huffman tables
      std::size_t at = 0;
      while (at < seg.size()) {
        if (at + 17 > seg.size()) return false;
        const int tc = byteAt(seg, at) >> 4, th = byteAt(seg, at) & 15;
        std::size_t total = 0;
        for (std::size_t i = 1; i <= 16; ++i) total += byteAt(seg, at + i);
        if (tc > 1 || th > 3 || total > 256 || at + 17 + total > seg.size()) return false;
        HuffmanTable& t = (tc == 0 ? dcTables : acTables)[static_cast<std::size_t>(th)];
        if (!buildTable(t, seg.substr(at + 1, 16), seg.substr(at + 17, total))) return false;
        at += 17 + total;
      }
    } else if (marker == 0xDB) {  // quantisation tables
      std::size_t at = 0;
      while (at < seg.size()) {
        const int pq = byteAt(seg, at) >> 4, tq = byteAt(seg, at) & 15;
        const std::size_t size = pq == 0 ? 64 : 128;
        if (pq > 1 || tq > 3 || at + 1 + size > seg.size()) return false;
        quantDefined[static_cast<std::size_t>(tq)] = true;
        at += 1 + size;
      }
    } else if (marker == 0xDD) {  // restart interval
      if (seg.size() < 2) return false;
      restartInterval = be16(seg, 0);
    } else if (marker == 0xDA) {  // start of scan
      if (!frame.seen || seg.empty()) return false;
      const int count = byteAt(seg, 0);
      if (count < 1 || count > 4 || seg.size() < 1 + 2 * static_cast<std::size_t>(count) + 3)
        return false;
      std::vector<const Component*> scan;
      for (int i = 0; i < count; ++i) {
        const std::size_t at = 1 + 2 * static_cast<std::size_t>(i);
        Component* c = nullptr;
        for (Component& fc : frame.components)
          if (fc.id == byteAt(seg, at)) c = &fc;
        if (c == nullptr || !quantDefined[static_cast<std::size_t>(c->tq)]) return false;
        c->dcTable = byteAt(seg, at + 1) >> 4;
        c->acTable = byteAt(seg, at + 1) & 15;
        if (c->dcTable > 3 || c->acTable > 3) return false;
        scan.push_back(c);
      }
      const std::size_t end = entropyEnd(b, pos);
      if (end == std::string_view::npos) return false;
      if (frame.sequential) {
        for (const Component* c : scan) {
          if (!dcTables[static_cast<std::size_t>(c->dcTable)].defined ||
              !acTables[static_cast<std::size_t>(c->acTable)].defined)
            return false;
        }
        if (!decodeScan(b.substr(0, end), pos, frame, scan, dcTables, acTables, restartInterval))
          return false;
      }
      ++scans;
      pos = end;
    } else if (marker >= 0xC3 && marker <= 0xCF && marker != 0xC8) {
      return false;  // frame kinds a PDF reader's DCT filter does not read
    }
  }
  return false;  // no end-of-image marker
}

}  // namespace rd
