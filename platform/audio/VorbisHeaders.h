// The header packets of an Ogg Vorbis stream, read and checked before the decoder sees them:
// the decoder takes the numbers in them as they come, and a few make it compute outside its
// memory or its number types. Checked: the comment header's lengths (the vendor's, the
// comments', each inside the header) and every codebook of the setup header (its entries and
// lengths inside the packet, a lookup table of a size the decoder can compute without an int
// overflowing, and that fits the decoder's memory). A stream that passes may still be
// refused by the decoder; one that fails is refused here with a reason.
// Depends on the standard library; the checks mirror what stb_vorbis computes (Ogg.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zuno {

// Packet `index` (0: identification, 1: comments, 2: setup) of the stream's first logical
// stream, gathered from the segments of its pages; false when the pages are broken or end
// before it does.
bool VorbisPacket(const std::uint8_t* data, std::size_t size, int index, std::string& packet);

// The comment header and the setup header's codebooks; false with `error` (a reason) when
// either cannot be handed to the decoder. `mostTableValues`: the largest lookup table
// (entries times dimensions) the decoder's memory can hold.
bool VorbisHeadersFit(const std::uint8_t* data, std::size_t size, std::int64_t mostTableValues, std::string& error);

}  // namespace zuno
