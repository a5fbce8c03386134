#include "platform/audio/VorbisHeaders.h"

// <math.h>, as the decoder includes it, so that the lookup table's size below is computed
// with the very functions (and float overloads) the decoder uses.
#include <math.h>

#include <cstring>

namespace zuno {

namespace {

std::uint32_t Little32(const std::string& p, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(p[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[at + 3])) << 24;
}

// The comment header's lengths (the vendor's, the number of comments, each comment's) must fit
// inside it: the decoder takes them as they come, and a length past the packet (or one that
// overflows when it adds the byte for the end of the text) makes it write outside its memory.
bool CommentsFit(const std::string& p, std::string& error) {
    if (p.size() < 15 || p[0] != 3 || p.compare(1, 6, "vorbis") != 0) {
        error = "its second header is not a Vorbis comment header";
        return false;
    }
    std::size_t at = 7;
    const std::uint32_t vendor = Little32(p, at);
    at += 4;
    if (vendor > p.size() - at - 4) {
        error = "its comment header's vendor text runs past the header";
        return false;
    }
    at += vendor;
    const std::uint32_t comments = Little32(p, at);
    at += 4;
    for (std::uint32_t i = 0; i < comments; ++i) {
        if (p.size() - at < 4 || Little32(p, at) > p.size() - at - 4) {
            error = "comment " + std::to_string(i) + " of its comment header runs past the header";
            return false;
        }
        at += 4 + Little32(p, at);
    }
    return true;
}

// The setup header's bits, least significant first, as the format packs them.
class Bits {
public:
    explicit Bits(const std::string& p) : p_(p), bit_(7 * 8) {}   // after the type and "vorbis"
    // False once the packet is used up (the value is then not to be used).
    bool Read(int count, std::uint32_t& out) {
        out = 0;
        if (static_cast<std::size_t>(count) > p_.size() * 8 - bit_) return false;
        for (int i = 0; i < count; ++i, ++bit_)
            out |= static_cast<std::uint32_t>((static_cast<unsigned char>(p_[bit_ / 8]) >> (bit_ % 8)) & 1u) << i;
        return true;
    }
    bool Skip(std::uint64_t count) {
        if (count > p_.size() * 8 - bit_) return false;
        bit_ += static_cast<std::size_t>(count);
        return true;
    }

private:
    const std::string& p_;
    std::size_t bit_;
};

int BitsFor(std::uint32_t n) {   // the format's ilog: bits needed to write n
    int bits = 0;
    for (; n; n >>= 1) ++bits;
    return bits;
}

// A value the decoder converts from floating point to int: inside the int's range.
bool FitsInt(double v) { return v > -2147483649.0 && v < 2147483648.0; }

// The number of values of a lookup table of type 1 (the largest r with r^dimensions at most
// entries), computed exactly as the decoder computes it, with every value it converts to int
// checked first. -1 when the decoder would convert one out of range or refuse the book.
long LookupValues(int entries, int dimensions) {
    const auto estimate = floor(exp((float)log((float)entries) / dimensions));
    if (!FitsInt(estimate)) return -1;
    int r = (int)estimate;
    const auto next = floor(pow((float)r + 1, dimensions));
    if (!FitsInt(next)) return -1;
    if ((int)next <= entries) ++r;
    const auto above = pow((float)r + 1, dimensions);
    const auto at = floor(pow((float)r, dimensions));
    if (above <= entries || !FitsInt(at) || (int)at > entries) return -1;
    return r;
}

// One codebook of the setup header; false with `error` when the decoder must not see it.
bool CodebookFits(Bits& bits, int index, std::int64_t mostTableValues, std::string& error) {
    const std::string which = "codebook " + std::to_string(index) + " of its setup header";
    std::uint32_t sync = 0, dimensions = 0, entries = 0, ordered = 0, sparse = 0, v = 0;
    if (!bits.Read(24, sync) || sync != 0x564342) {
        error = which + " has no codebook mark";
        return false;
    }
    if (!bits.Read(16, dimensions) || !bits.Read(24, entries) || !bits.Read(1, ordered)) {
        error = which + " is cut short";
        return false;
    }
    // The lengths of the entries' codes: each must be in the packet, or the book is cut short.
    bool whole = true;
    if (ordered) {
        std::uint32_t length = 0;
        whole = bits.Read(5, length);
        for (std::uint32_t entry = 0; whole && entry < entries; ++length) {
            whole = length < 31 && bits.Read(BitsFor(entries - entry), v) && v <= entries - entry;
            entry += v;
        }
    } else {
        whole = bits.Read(1, sparse);
        for (std::uint32_t entry = 0; whole && entry < entries; ++entry) {
            std::uint32_t present = 1;
            if (sparse) whole = bits.Read(1, present);
            if (whole && present) whole = bits.Read(5, v);
        }
    }
    std::uint32_t lookup = 0;
    if (!whole || !bits.Read(4, lookup)) {
        error = which + " has code lengths that run past the header";
        return false;
    }
    if (lookup == 0) return true;
    std::uint32_t valueBits = 0;
    if (lookup > 2 || !bits.Skip(64) || !bits.Read(4, valueBits) || !bits.Skip(1)) {
        error = which + " has a broken lookup table";
        return false;
    }
    // The decoder multiplies entries by dimensions in an int, and keeps a float per product.
    const std::int64_t table = static_cast<std::int64_t>(entries) * dimensions;
    if (entries == 0 || dimensions == 0 || table > mostTableValues) {
        error = which + " has a lookup table of " + std::to_string(entries) + " entries of " +
                std::to_string(dimensions) + " dimensions";
        return false;
    }
    const long values = lookup == 1 ? LookupValues(static_cast<int>(entries), static_cast<int>(dimensions)) : table;
    if (values <= 0) {
        error = which + " has " + std::to_string(entries) + " entries that no lattice of " +
                std::to_string(dimensions) + " dimensions gives";
        return false;
    }
    if (!bits.Skip(static_cast<std::uint64_t>(values) * (valueBits + 1))) {
        error = which + " has a lookup table that runs past the header";
        return false;
    }
    return true;
}

bool CodebooksFit(const std::string& p, std::int64_t mostTableValues, std::string& error) {
    if (p.size() < 8 || p[0] != 5 || p.compare(1, 6, "vorbis") != 0) {
        error = "its third header is not a Vorbis setup header";
        return false;
    }
    Bits bits(p);
    std::uint32_t count = 0;
    bits.Read(8, count);
    for (std::uint32_t i = 0; i <= count; ++i)
        if (!CodebookFits(bits, static_cast<int>(i), mostTableValues, error)) return false;
    return true;
}

}  // namespace

bool VorbisPacket(const std::uint8_t* d, std::size_t n, int index, std::string& packet) {
    int at_packet = 0;
    packet.clear();
    for (std::size_t at = 0; n - at >= 27;) {
        if (std::memcmp(d + at, "OggS", 4) != 0) return false;
        const std::size_t segments = d[at + 26];
        if (n - at - 27 < segments) return false;
        std::size_t body = at + 27 + segments;
        for (std::size_t s = 0; s < segments; ++s) {
            const std::size_t length = d[at + 27 + s];
            if (n - body < length) return false;
            if (at_packet == index) packet.append(reinterpret_cast<const char*>(d + body), length);
            body += length;
            if (length < 255 && at_packet++ == index) return true;
        }
        at = body;
    }
    return false;
}

bool VorbisHeadersFit(const std::uint8_t* data, std::size_t size, std::int64_t mostTableValues, std::string& error) {
    std::string comments, setup;
    if (!VorbisPacket(data, size, 1, comments) || !VorbisPacket(data, size, 2, setup)) {
        error = "its headers are broken or cut short";
        return false;
    }
    return CommentsFit(comments, error) && CodebooksFit(setup, mostTableValues, error);
}

}  // namespace zuno
