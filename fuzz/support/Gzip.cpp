/*
 * Inflates gzip data in steps of 64 KB and passes other input through as it came.
 */
#include "support/Gzip.h"

#include <zlib.h>

namespace plxfuzz {

std::string gunzipped(std::string_view input, std::size_t maximum) {
    if (input.size() < 2 || static_cast<unsigned char>(input[0]) != 0x1f ||
        static_cast<unsigned char>(input[1]) != 0x8b)
        return std::string(input);
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::string(input);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    std::string out;
    char buffer[64 * 1024];
    int status = Z_OK;
    // Damaged or cut-off data ends the loop with what was inflated so far. The last step can pass
    // maximum, hence the resize below.
    while (status == Z_OK && out.size() < maximum) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    if (out.size() > maximum) out.resize(maximum);
    return out;
}

}  // namespace plxfuzz
