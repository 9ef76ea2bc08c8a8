#pragma once
// A page made of inner pages: a row of page buttons at the top and an inner
// container panel below, switched by the same protocol as the main window's.
// It passes SaveData, CheckData and FocusError to the inner page shown.
#include "pages/PageHost.h"

#include <functional>
#include <vector>

class QHBoxLayout;

namespace velmar {

// One inner page of a container.
struct TInnerPage {
    QString caption;
    QString hint; // the button's tool tip
    TPageHost::Factory factory;
    // A list page selects its first record when its button opens it.
    bool listPage = false;
    // Whether a return of this kind (`ReturnKind`) has the page; its button
    // is hidden otherwise. Unset: every kind has it.
    std::function<bool(uint8_t returnKind)> shownFor;
};

class TContainerFrame : public TThinkingFrame {
    Q_OBJECT
public:
    void SaveData() override;
    uint16_t CheckData() override;
    void FocusError(uint16_t code) override;
    // The container opened by its button selects the first record of its
    // inner page, if that is a list page.
    void SelectFirstRecord() override;

    // Shows inner page `index` if it is not shown (without asking the page
    // shown), presses its button and focuses problem `code` on it. The
    // whole-return check may lead here to a page whose button the return's
    // kind hides: the problem must still be shown.
    void ShowInnerPage(int index, uint16_t code);

    TPageHost& InnerHost() { return *host_; }
    TThinkingFrame* InnerPage() const { return host_->CurrentPage(); }
    int InnerPageCount() const { return innerCount_; }
    bool InnerPageShown(int index) const { return innerShown_.at(static_cast<size_t>(index)); }

protected:
    TContainerFrame(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

    // Adds the next inner page (index 0, 1, ...).
    void AddInnerPage(TInnerPage page);
    void AddInnerPage(const QString& caption, TPageHost::Factory factory) {
        TInnerPage page;
        page.caption = caption;
        page.factory = std::move(factory);
        AddInnerPage(std::move(page));
    }
    // Puts the inner pages' buttons in this order of indices (the inner index
    // is fixed by the check's page numbers; the row may show them otherwise).
    void SetInnerButtonOrder(const std::vector<int>& indices);
    // A button of the page's own at the right end of the row, apart from the
    // inner pages' buttons.
    void AddRowButton(QAbstractButton* button);
    // Shows the first inner page whose button the return's kind shows; a
    // derived constructor calls it after AddInnerPage.
    void ShowFirstInnerPage();

private:
    QHBoxLayout* buttonRow_ = nullptr;
    QWidget* pnlFormContainer_ = nullptr;
    TPageHost* host_ = nullptr;
    int innerCount_ = 0;
    std::vector<bool> innerShown_; // by index: the return's kind has the page
};

} // namespace velmar
