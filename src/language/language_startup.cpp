// The start-up's language step: the missing-pack message, or the English texts applied.
#include "language/language_startup.h"

#include "language/english_texts.h"
#include "language/pack_file.h"

#include <QApplication>
#include <QMessageBox>

namespace qiv::language {

// Runs the start-up's language step. It reads the English pack's text and shows the missing-pack
// box when that text is empty. Otherwise it returns what applyEnglishAtStartup makes of the text.
QString missingPackMessage()
{
    return QStringLiteral("Some of the language packs are missing, please reinstall Qiv and try again.");
}

void showMissingPackMessage(QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), missingPackMessage(),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.exec();
}

std::optional<LanguagePack> startLanguage(AppState &state, QWidget *parent)
{
    const QString packText = readEnglishPackText();
    // An empty text covers both a missing file and one holding no text; neither is applied.
    if (packText.isEmpty()) {
        showMissingPackMessage(parent);
        return std::nullopt;
    }
    return applyEnglishAtStartup(packText, state);
}

} // namespace qiv::language
