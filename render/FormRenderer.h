#pragma once
// Draws the laid-out paper form on any QPainter: a printer, a PDF file, an
// image or the preview. The pages come from form/; nothing here reads
// the return.
#include "form/FormLayout.h"

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace velmar {

// One page, the A4 sheet mapped onto `target` (in the painter's device units).
void PaintFormPage(QPainter& painter, const form::FormPage& page, const QRectF& target);

// Every page on a paged device (a QPrinter or a QPdfWriter), the device's
// paper taken as the whole sheet. False when the painter could not start.
// From a layout the pages are laid out and drawn one at a time.
bool PaintFormDocument(QPagedPaintDevice& device, const form::FormDocument& document);
bool PaintFormDocument(QPagedPaintDevice& device, const form::FormLayout& layout);

// The whole form as an A4 PDF file. Throws std::runtime_error with a message
// for the user when the file cannot be written.
void WriteFormPdf(const form::FormDocument& document, const QString& path,
                  const QString& title = QStringLiteral("Налоговая декларация"));
void WriteFormPdf(const form::FormLayout& layout, const QString& path,
                  const QString& title = QStringLiteral("Налоговая декларация"));

// The font of the cells: capitals of a typewriter face, as the blank is filled.
inline constexpr const char* kCellFontFamily = "Liberation Mono";
inline constexpr double kCellPoints = 16.0;

} // namespace velmar
