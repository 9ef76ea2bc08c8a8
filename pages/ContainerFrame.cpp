#include "pages/ContainerFrame.h"

#include "model/DeclClasses.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmar {

TContainerFrame::TContainerFrame(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TThinkingFrame(parent, declarationRef, services) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setSpacing(4);
    buttonRow_->addStretch(1);
    layout->addLayout(buttonRow_);
    pnlFormContainer_ = new QWidget(this);
    pnlFormContainer_->setObjectName(QStringLiteral("PnlFormContainer"));
    layout->addWidget(pnlFormContainer_, 1);
    host_ = new TPageHost(pnlFormContainer_, services, this);
}

void TContainerFrame::AddInnerPage(TInnerPage page) {
    auto* button = new QPushButton(page.caption, this);
    button->setProperty("velmarInnerPageButton", true);
    button->setToolTip(page.hint);
    const bool shown = !page.shownFor || page.shownFor(Declaration().ReturnKind);
    button->setVisible(shown);
    innerShown_.push_back(shown);
    buttonRow_->insertWidget(buttonRow_->count() - 1, button);
    host_->AddPage(innerCount_++, button, std::move(page.factory), page.listPage);
}

void TContainerFrame::SetInnerButtonOrder(const std::vector<int>& indices) {
    int position = 0;
    for (int index : indices)
        if (QAbstractButton* button = host_->Button(index)) {
            buttonRow_->removeWidget(button);
            buttonRow_->insertWidget(position++, button);
        }
}

void TContainerFrame::AddRowButton(QAbstractButton* button) { buttonRow_->addWidget(button); }

void TContainerFrame::ShowFirstInnerPage() {
    for (int index = 0; index < innerCount_; ++index)
        if (innerShown_[static_cast<size_t>(index)]) {
            host_->ShowPage(index);
            return;
        }
}

void TContainerFrame::SaveData() {
    if (TThinkingFrame* page = host_->CurrentPage())
        page->SaveData();
}

uint16_t TContainerFrame::CheckData() {
    TThinkingFrame* page = host_->CurrentPage();
    return page ? page->CheckData() : 0;
}

void TContainerFrame::FocusError(uint16_t code) {
    if (TThinkingFrame* page = host_->CurrentPage())
        page->FocusError(code);
}

void TContainerFrame::SelectFirstRecord() {
    if (TThinkingFrame* page = host_->CurrentPage())
        page->SelectFirstRecord();
}

void TContainerFrame::ShowInnerPage(int index, uint16_t code) {
    if (host_->CurrentId() != index || !host_->CurrentPage())
        host_->ShowPage(index);
    if (TThinkingFrame* page = host_->CurrentPage())
        page->FocusError(code);
}

} // namespace velmar
