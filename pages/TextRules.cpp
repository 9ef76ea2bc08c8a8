#include "pages/TextRules.h"

#include "platform/CodePage.h"

#include <QString>

namespace velmar {

bool isStorableChar(QChar ch) {
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7F || ch.category() == QChar::Other_Control)
        return false;
    if (ch.unicode() < 0x80)
        return true;
    if (ch.isSurrogate())
        return false;
    return utf8ToCp1251(QString(ch).toStdString()).has_value();
}

bool isStorableText(QStringView text) {
    for (QChar ch : text)
        if (!isStorableChar(ch))
            return false;
    return true;
}

QString TrimmedText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string_view trimmed = TrimText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    return QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
}

} // namespace velmar
