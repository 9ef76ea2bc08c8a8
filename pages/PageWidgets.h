#pragma once
// Small helpers the list pages build their controls with.
#include "pages/MaskedEdit.h"

#include <QLabel>
#include <QString>

namespace velmar {

template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A masked field of the given kind and limits.
inline TMaskedEdit* maskedEdit(QWidget* parent, const char* name, TEditTypeControlEnum type, uint16_t whole,
                               uint16_t fraction = 0) {
    auto* edit = named(new TMaskedEdit(parent), name);
    edit->SetEditType(type);
    edit->SetWholeLength(whole);
    edit->SetFractionalLength(fraction);
    if (type == edtCurrency)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

// A read-only value shown in a sunken panel (computed amounts, chosen codes).
inline QLabel* valuePanel(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* panel = named(new QLabel(parent), name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(alignment);
    panel->setMinimumHeight(22);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return panel;
}

} // namespace velmar
