// Any bytes as the email program's settings file (and as an inline list of settings): every field
// is read without a crash, and a field from the file never holds a line break.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "apps/email/EmailSettings.h"
#include "core/text/TextDecoding.h"

using namespace kov::email;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = kov::DecodeFileText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const Settings settings = ReadSettingsText(text);
    for (const QString& field : settings.fields)
        Require(!field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')));
    ReadInlineList(text);
    return 0;
}
