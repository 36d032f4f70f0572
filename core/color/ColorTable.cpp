/*
 * Builds the named-colour table once from a constant array of name and value texts and keeps it in
 * a function-local static list; ColorTable hands that list out by reference, and ColorTableValue
 * reads one entry by index. Values stay as text in the table, and ColorTableValue turns an entry's
 * text into a number on every call. The position of an entry is part of its meaning, because
 * callers page through it by index and name look-ups take the lowest match. So inserting, removing
 * or reordering entries changes what existing indices and duplicate names resolve to. The
 * static_assert below ties the array length to kColorTableLast.
 */
#include "core/color/ColorTable.h"

#include "core/text/Number.h"

namespace kov {

namespace {

// Bare pointers to string literals, so that the array can be constexpr; they become QStrings only
// when BuildTable runs.
struct RawEntry {
    const char* name;
    const char* value;
};

// Kept exactly as process files have always seen it: duplicate names ("lightyellow", "gray",
// "lightgoldenrod", "indigo") resolve to their lowest index, and entry 3 carries nine hex digits.
constexpr RawEntry kEntries[] = {
    {"black", "&H00000000&"},               // 0
    {"blue", "&H00FF0000&"},                // 1
    {"green", "&H0000FF00&"},               // 2
    {"steel blue", "&H000FF8080&"},         // 3
    {"red", "&H000000FF&"},                 // 4
    {"magenta", "&H00FF00FF&"},             // 5
    {"yellow", "&H0000FFFF&"},              // 6
    {"white", "&H00FFFFFF&"},               // 7
    {"salmon", "&H008080FF&"},              // 8
    {"pink", "&H00C0C0FF&"},                // 9
    {"lightyellow", "&H0080FFFF&"},         // 10
    {"orange", "&H000080FF&"},              // 11
    {"darkorange", "&H000040C0&"},          // 12
    {"saddlebrown", "&H00004080&"},         // 13
    {"darkbrown", "&H00000040&"},           // 14
    {"lightgoldenrod", "&H00C0FFFF&"},      // 15
    {"lightyellow", "&H0080FFFF&"},         // 16
    {"MetallicGreen", "&H0000FF80&"},       // 17
    {"olive", "&H0000C0C0&"},               // 18
    {"olivedrab", "&H00008080&"},           // 19
    {"darkolive Drab", "&H00004040&"},      // 20
    {"palegreen", "&H00C0FFC0&"},           // 21
    {"lawngreen", "&H0080FF80&"},           // 22
    {"seagreen", "&H0000C000&"},            // 23
    {"forestgreen", "&H00008000&"},         // 24
    {"brg", "&H00004000&"},                 // 25
    {"lightcyan", "&H00FFFFC0&"},           // 26
    {"paleturquoise", "&H00FFFF80&"},       // 27
    {"turquoise", "&H00FFFF00&"},           // 28
    {"darkturquoise", "&H00C0C000&"},       // 29
    {"darkcyan", "&H00808000&"},            // 30
    {"deepteal", "&H00404000&"},            // 31
    {"cadetblue", "&H00FFC0C0&"},           // 32
    {"darkblue", "&H00C00000&"},            // 33
    {"navy", "&H00800000&"},                // 34
    {"midnightblue", "&H00400000&"},        // 35
    {"lightpink", "&H00FFC0FF&"},           // 36
    {"violet", "&H00FF80FF&"},              // 37
    {"plum", "&H00C000C0&"},                // 38
    {"purple", "&H00800080&"},              // 39
    {"indigo", "&H00400040&"},              // 40
    {"darkgray", "&H00808080&"},            // 41
    {"charcoal", "&H00404040&"},            // 42
    {"darkred", "&H000000C0&"},             // 43
    {"firebrick", "&H00000080&"},           // 44
    {"sienna", "&H00000040&"},              // 45
    {"peachpuff", "&H00C0E0FF&"},           // 46
    {"sandybrown", "&H0080C0FF&"},          // 47
    {"rosybrown", "&H00404080&"},           // 48
    {"lightgray", "&H00E0E0E0&"},           // 49
    {"gray", "&H00C0C0C0&"},                // 50
    {"gray", "&H00C0C0C0&"},                // 51
    {"aliceblue", "&H00FFF8F0&"},           // 52
    {"antique white", "&H00D7EBFA&"},       // 53
    {"aqua", "&H00FFFF00&"},                // 54
    {"aquamarine", "&H00D4FF7F&"},          // 55
    {"azure", "&H00FFFFF0&"},               // 56
    {"beige", "&H00DCF5F5&"},               // 57
    {"bisque", "&H00C4E4FF&"},              // 58
    {"blanchedalmond", "&H00CDEBFF&"},      // 59
    {"blueviolet", "&H00E22B8A&"},          // 60
    {"brown", "&H002A2AA5&"},               // 61
    {"burlywood", "&H0087B8DE&"},           // 62
    {"chartreuse", "&H0000FF7F&"},          // 63
    {"chocolate", "&H001E69D2&"},           // 64
    {"coral", "&H00507FFF&"},               // 65
    {"cornflower blue", "&H00ED9564&"},     // 66
    {"cornsilk", "&H00DCF8FF&"},            // 67
    {"crimson", "&H003C14DC&"},             // 68
    {"cyan", "&H00FFFF00&"},                // 69
    {"darkgoldenrod", "&H000B86B8&"},       // 70
    {"darkgreen", "&H00006400&"},           // 71
    {"darkkhaki", "&H006BB7BD&"},           // 72
    {"darkmagenta", "&H008B008B&"},         // 73
    {"darkolivegreen", "&H002F6B55&"},      // 74
    {"darkorchid", "&H00CC3299&"},          // 75
    {"darksalmon", "&H007A96E9&"},          // 76
    {"darkseagreen", "&H008FBC8F&"},        // 77
    {"darkslate blue", "&H008B3D48&"},      // 78
    {"darkslate gray", "&H004F4F2F&"},      // 79
    {"darkviolet", "&H00D30094&"},          // 80
    {"deeppink", "&H00FF1493&"},            // 81
    {"deepskyblue", "&H00FFBF00&"},         // 82
    {"dimgray", "&H00696969&"},             // 83
    {"dodgerblue", "&H00FF901E&"},          // 84
    {"floralwhite", "&H00F0FAFF&"},         // 85
    {"fuchsia", "&H00FF00FF&"},             // 86
    {"gainsboro", "&H00DCDCDC&"},           // 87
    {"ghostwhite", "&H00FFF8F8&"},          // 88
    {"goldenrod", "&H0020A5DA&"},           // 89
    {"greenyellow", "&H002FFFAD&"},         // 90
    {"honeydew", "&H00F0FFF0&"},            // 91
    {"hotpink", "&H00B469FF&"},             // 92
    {"indianred", "&H005C5CCD&"},           // 93
    {"indigo", "&H0082004B&"},              // 94
    {"ivory", "&H00F0FFFF&"},               // 95
    {"khaki", "&H008CE6F0&"},               // 96
    {"lavender", "&H00FAE6E6&"},            // 97
    {"lavenderblush", "&H00F5F0FF&"},       // 98
    {"lemonchiffon", "&H00CDFAFF&"},        // 99
    {"lightblue", "&H00E6D8AD&"},           // 100
    {"lightcoral", "&H008080F0&"},          // 101
    {"lightsalmon", "&H007AA0FF&"},         // 102
    {"lightsea green", "&H00AAB220&"},      // 103
    {"lightgoldenrod", "&H00D2FAFA&"},      // 104
    {"lightsky blue", "&H00FACE87&"},       // 105
    {"lightslategray", "&H00998877&"},      // 106
    {"lightsteel blue", "&H00DEC4B0&"},     // 107
    {"lime", "&H0000FF00&"},                // 108
    {"limegreen", "&H0032CD32&"},           // 109
    {"linen", "&H00E6F0FA&"},               // 110
    {"maroon", "&H00000080&"},              // 111
    {"mediumaquamarine", "&H00AACD66&"},    // 112
    {"mediumblue", "&H00CD0000&"},          // 113
    {"mediumorchid", "&H00D355BA&"},        // 114
    {"mediumpurple", "&H00DB7093&"},        // 115
    {"mediumsea green", "&H0071B33C&"},     // 116
    {"mediumslate blue", "&H00EE687B&"},    // 117
    {"mediumspring green", "&H009AFA00&"},  // 118
    {"mediumturquoise", "&H00CCD148&"},     // 119
    {"mediumviolet red", "&H008515C7&"},    // 120
    {"mintcream", "&H00FAFFF5&"},           // 121
    {"mistyrose", "&H00E1E4FF&"},           // 122
    {"moccasin", "&H00B5E4FF&"},            // 123
    {"navajowhite", "&H00ADDEFF&"},         // 124
    {"oldlace", "&H00E6F5FD&"},             // 125
    {"orangered", "&H000045FF&"},           // 126
    {"palevioletred", "&H009370DB&"},       // 127
    {"papayawhip", "&H00AAE8EE&"},          // 128
    {"peru", "&H003F85CD&"},                // 129
    {"powderblue", "&H00E6E0B0&"},          // 130
    {"royalblue", "&H00E16941&"},           // 131
    {"seashell", "&H00EEF5FF&"},            // 132
    {"silver", "&H00C0C0C0&"},              // 133
    {"skyblue", "&H00EBCE87&"},             // 134
    {"slateblue", "&H00CD5A6A&"},           // 135
    {"slategray", "&H00908070&"},           // 136
    {"snow", "&H00FAFAFF&"},                // 137
    {"spring green", "&H007FFF00&"},        // 138
    {"tan", "&H008CB4D2&"},                 // 139
    {"teal", "&H00808000&"},                // 140
    {"thistle", "&H00D8BFD8&"},             // 141
    {"tomato", "&H004763FF&"},              // 142
    {"wheat", "&H00B3DEF5&"},               // 143
    {"whitesmoke", "&H00F5F5F5&"},          // 144
    {"yellowgreen", "&H0032CD9A&"},         // 145
    {"britishracinggreen", "&H00004000&"},  // 146
};

// Adding or dropping an entry without moving kColorTableLast fails to compile here. Without this
// check, ColorTableValue and every 0..kColorTableLast loop could read past the list or miss its
// tail.
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == kColorTableLast + 1);

// Copies the entries in array order, so list index i is array entry i. Reserving the final size up
// front lets the 147 appends run without regrowing the list.
QList<ColorEntry> BuildTable() {
    QList<ColorEntry> table;
    table.reserve(kColorTableLast + 1);
    for (const RawEntry& e : kEntries)
        table.append({QString::fromLatin1(e.name), QString::fromLatin1(e.value)});
    return table;
}

}  // namespace

// A function-local static is built on the first call only, and the language makes that first build
// thread-safe. Every caller gets the same list, which is never changed afterwards, so the
// references handed out stay valid for the life of the program.
const QList<ColorEntry>& ColorTable() {
    static const QList<ColorEntry> table = BuildTable();
    return table;
}

// Only forces the first build, so that its cost falls here rather than on the first colour read. A
// later call finds the static already built and does nothing.
void InitColorTable() {
    (void)ColorTable();
}

// Both bounds are checked because callers pass raw indices from commands. Returning 0 for an index
// outside the table gives the same number a caller would get from entry 0, black, so a caller
// cannot tell the two apart by the result alone.
qint32 ColorTableValue(int index) {
    if (index < 0 || index > kColorTableLast) return 0;
    // The value text is read on each call rather than cached. For example, index 4 gives the
    // number ReadInteger makes of "&H000000FF&".
    return ReadInteger(ColorTable()[index].value);
}

}  // namespace kov
