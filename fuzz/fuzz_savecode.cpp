// Save codes come from the clipboard and from files a player is sent: any text must be refused
// or read within the decoder's memory bounds (run with -rss_limit_mb, see savecode.options), and
// what is read must survive a second encoding unchanged. The first byte picks what the rest is:
// a code as typed, the rows' text in a sound wrapper, or the packed bytes in a sound wrapper (so
// the fuzzer gets past the checksum to the unpacking and the reading).
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/SaveKeys.h"
#include "framework/SaveTransfer.h"
#include "platform/prefs/SaveCode.h"

namespace {

std::vector<unsigned char> Pack(const std::uint8_t* data, std::size_t size) {
    uLongf bound = compressBound(static_cast<uLong>(size));
    std::vector<unsigned char> packed(bound);
    compress2(packed.data(), &bound, data, static_cast<uLong>(size), 6);
    packed.resize(bound);
    return packed;
}

}  // namespace

// ASan keeps 256 MB of freed memory by default, which would count against -rss_limit_mb; a small
// quarantine lets the limit measure the decoder.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t* body = data + 1;
    std::size_t n = size - 1;
    std::string code;
    switch (data[0] % 3) {
        case 0:
            code.assign(reinterpret_cast<const char*>(body), n);
            break;
        case 1:
            code = engine::SaveCode::CodeOfPacked(Pack(body, n));
            break;
        default:
            code = engine::SaveCode::CodeOfPacked(std::vector<unsigned char>(body, body + n));
            break;
    }
    auto decoded = engine::SaveCode::Decode(code);
    if (!decoded.ok()) {
        if (!decoded.rows.empty()) __builtin_trap();  // a refusal hands nothing back
        return 0;
    }
    if (decoded.rows.size() > engine::SaveCode::kMaxRows) __builtin_trap();
    // What was read encodes to a code that reads back the same rows.
    auto again = engine::SaveCode::Decode(engine::SaveCode::Encode(decoded.rows));
    if (!again.ok() || again.rows != decoded.rows) __builtin_trap();
    // The import's own check and preview take any rows the decoder lets through.
    (void)SaveKeys::RefuseAny(decoded.rows);
    auto read = SaveTransfer::Read(code);
    if (read.ok() != !SaveKeys::RefuseAny(decoded.rows).has_value()) __builtin_trap();
    (void)SaveTransfer::Describe(SaveTransfer::PreviewOf(decoded.rows));
    return 0;
}
