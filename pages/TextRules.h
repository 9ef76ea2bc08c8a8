#pragma once
// What any text field may hold: the return is stored in Windows-1251, so a
// character without a form there, or a control character, can never be saved.
#include <QChar>
#include <QString>
#include <QStringView>

namespace velmar {

bool isStorableChar(QChar ch);
bool isStorableText(QStringView text);

// The program's one trim, as the whole-return check applies it: blanks and
// control characters at both ends go; a no-break space is text, not a blank.
QString TrimmedText(const QString& text);
inline bool IsBlankText(const QString& text) { return TrimmedText(text).isEmpty(); }

} // namespace velmar
