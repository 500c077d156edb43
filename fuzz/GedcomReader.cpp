// Fuzzes the GEDCOM reader and every record the database library builds from what it read: decoding,
// line and record reading, the import, and the walks of every individual.
#include "kdfuncn/CKdSession.h"
#include "kdfuncn/KdFuncn.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::vector<char> buffer(KD_BUFFER_SIZE), message(KD_BUFFER_SIZE), other(KD_BUFFER_SIZE);
    CKdSession& session = CKdSession::Instance();
    std::string error;
    if (session.OpenImage(std::string(reinterpret_cast<const char*>(data), size), "/pictures", error) != KD_OK)
        return 0;
    // Id 0 asks for no person: the buffer comes back with the number of individuals as text, which
    // bounds the walk below.
    KdIndiv(0, buffer.data(), message.data());
    const int total = std::atoi(buffer.data());
    // The limit follows the input's length, from 0 to 63: 130 bytes give 2.
    KdMemoLimit(static_cast<int>(size % 64), buffer.data(), message.data());
    // Ids may have gaps, so failed ids are passed over until every counted person is found; the
    // second bound ends the walk if they never are, after id 104 for a total of 10.
    for (int id = 1, found = 0; found < total && id <= total * 4 + 64; ++id) {
        if (KdIndiv(id, buffer.data(), message.data()) != KD_OK)
            continue;
        ++found;
        // The calls from here on take no id: they work on the person KdIndiv last selected. A
        // nonzero mode starts a list, 0 asks for its next entry.
        for (int mode = 1; KdName(mode, buffer.data(), message.data()) == KD_OK; mode = 0) { }
        for (int mode = 2; KdRelative(mode, buffer.data(), message.data()) == KD_OK; mode = 0) { }
        KdFlags(0, buffer.data(), message.data());
        KdPrimExhibit(buffer.data(), message.data());
        for (int mode = 1; KdEvent(mode, buffer.data(), message.data()) == KD_OK; mode = 0) {
            KdTagType(std::atoi(buffer.data()), other.data(), message.data());
            KdPlaces(1, other.data(), message.data());
            for (int w = 1; KdWitness(w, other.data(), message.data()) == KD_OK; w = 0) { }
        }
    }
    // The session outlives this call, so the database is closed before the next input.
    KdClose(message.data());
    return 0;
}
