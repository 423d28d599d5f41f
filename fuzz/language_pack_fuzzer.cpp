// Random pack files through the reader and into the state, for every language: none may crash or hang.
#include "database/app_state.h"
#include "language/apply_pack.h"
#include "language/language_pack.h"
#include "text_engine/rtf_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    using language::Language;
    const QString text = rtf::toPlainText(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    AppState state;
    for (Language l : { Language::English, Language::Spanish, Language::French, Language::Hebrew, Language::Italian }) {
        const Result<language::LanguagePack> pack = language::packFromText(text, l);
        if (pack)
            language::applyToState(pack.value(), state);
    }
    return 0;
}
