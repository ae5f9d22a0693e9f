#pragma once
// Readable failures for the card records: each setting as its text and what it
// holds, rather than the bytes of the structures.
#include <ostream>

#include "core/CardRecord.h"

namespace talvo {

inline const char* heldName(Held h) {
    switch (h) {
        case Held::Value: return "value";
        case Held::NotRead: return "not read";
        case Held::Refused: return "refused";
        case Held::Needless: return "needless";
    }
    return "?";
}

inline void PrintTo(Held h, std::ostream* os) { *os << heldName(h); }

inline void PrintTo(const HeldText& t, std::ostream* os) { *os << '"' << t.text << "\" (" << heldName(t.held) << ')'; }

// Only the settings that hold a text or a value, by index.
template <int N>
void PrintTo(const HeldTextList<N>& list, std::ostream* os) {
    *os << '{';
    for (int i = 1; i <= N; ++i) {
        const HeldText& t = list.at(i);
        if (t == HeldText{}) continue;
        *os << ' ' << i << ": ";
        PrintTo(t, os);
    }
    *os << " }";
}

inline void PrintTo(const CardRecord& r, std::ostream* os) {
    *os << "{CardType \"" << r.CardType << "\", Version \"" << r.Version << "\", FileType \"" << r.FileType
        << "\", Param ";
    PrintTo(r.Param, os);
    *os << ", ChOption ";
    PrintTo(r.ChOption, os);
    *os << '}';
}

}  // namespace talvo
