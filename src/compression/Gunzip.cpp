/*
 * Turns a gzip stream in memory into its bytes, or passes other data through, with the same size
 * limit on both paths. The trailer's size only picks the first buffer; the loop grows it as
 * needed, and zlib's final status decides between bytes and an error message.
 */
#include "compression/Gunzip.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace gunzip {

namespace {

Inflated Failed(std::string reason) {
    return Inflated{std::nullopt, std::move(reason)};
}

// The size the stream's trailer names (the data's length modulo 2^32), a first guess for the buffer.
std::size_t NamedSize(std::string_view compressed) {
    const auto byte = [&](std::size_t fromEnd) {
        return std::size_t{static_cast<unsigned char>(compressed[compressed.size() - fromEnd])};
    };
    // Little-endian: last four bytes 00 01 00 00 give 256. The caller must ensure at least four
    // bytes.
    return byte(4) | byte(3) << 8 | byte(2) << 16 | byte(1) << 24;
}

} // namespace

Inflated Inflate(std::string_view compressed, std::size_t limit) {
    if (!compressed.starts_with("\x1F\x8B")) {
        if (compressed.size() > limit) {
            return Failed("Die Datei ist zu gro\xDF.");
        }
        return Inflated{std::string(compressed), {}};
    }
    if (compressed.size() > std::numeric_limits<uInt>::max() || compressed.size() < 18) {
        return Failed("Die Datei ist besch\xE4\x64igt (gzip).");
    }
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) { // 16: the gzip frame
        return Failed("Die Datei l\xE4\xDFt sich nicht entpacken.");
    }
    // The extra byte leaves room for zlib to report the stream's end, and lets output past the
    // limit show. With limit 1000 and a named size of 300, the buffer goes 301, 602, 1001.
    std::string out(std::min(NamedSize(compressed), limit) + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data())); // zlib only reads it
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::size_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (produced == out.size()) {
            if (out.size() > limit) {
                break;
            }
            out.resize(std::min(out.size() * 2, limit + 1));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - produced, 1U << 30));
        const uInt room = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
    }
    inflateEnd(&stream);
    if (produced > limit) {
        // The literal is split because a hex escape would swallow the following "e".
        return Failed("Die Datei ist entpackt gr\xF6\xDF"
                      "er als " +
                      std::to_string(limit / (1024 * 1024)) + " MiB.");
    }
    // A cut stream ends the loop with Z_BUF_ERROR, as inflate can make no more progress.
    if (status != Z_STREAM_END) {
        return Failed("Die Datei ist besch\xE4\x64igt (gzip).");
    }
    out.resize(produced);
    return Inflated{std::move(out), {}};
}

} // namespace gunzip
