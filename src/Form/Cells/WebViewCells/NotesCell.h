#pragma once
// The cell of a notes field: the designer's HTML, sanitised, in a web view
// inset in the cell, with no title, loader or error line. The row takes the
// page's measured height plus the margins. A link in the note is followed
// only when the person taps it in an enabled note.

#include "Form/Cells/BorderProtocol.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/DisabledProtocol.h"
#include "Form/Cells/WebViewCells/WebViewCellDelegate.h"

#include "UIKit/UITableViewCell.h"

namespace plexora {

class NotesViewModel;
class WebViewCellLoader;

class NotesCell : public UIKit::UITableViewCell,
                  public BorderProtocol,
                  public DefaultModelProtocol,
                  public DisabledProtocol,
                  public ReloadProtocol,
                  public UserInteractionProtocol,
                  public WebViewCellDelegate {
public:
    // The margins around the page: 8 points above and below, 10 at the sides.
    static constexpr UIKit::CGFloat verticalMargin = 8;
    static constexpr UIKit::CGFloat horizontalMargin = 10;

    NotesCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~NotesCell() override;

    const NotesViewModel* notesViewModel() const;
    const std::shared_ptr<WebView>& notesWebView();

    std::shared_ptr<FormCellDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<FormCellDelegate> delegate) override { m_delegate = std::move(delegate); }
    const FieldViewModel& viewModel() const override { return m_viewModel; }
    void setViewModel(FieldViewModel viewModel) override { m_viewModel = std::move(viewModel); }

    const std::shared_ptr<DisabledInlineBanner>& disabledBanner() override;

    void reload(const FieldViewModel& viewModel, RIRavaRodidirov::FormLayoutType layoutType,
                MaskType maskType) override;
    void reload() override;
    void enable() override;
    void disable() override;
    DisableMode disableMode() const override { return DisableMode::default_; }

    void updateNewHeight(UIKit::CGFloat height, WebView& webView) override;
    void executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) override;

    void layoutSubviews() override;
    std::string className() const override { return "NotesCell"; }

private:
    FormViewMode ownerViewMode() const;

    std::weak_ptr<FormCellDelegate> m_delegate;
    FieldViewModel m_viewModel;
    std::shared_ptr<WebView> m_webView;
    std::shared_ptr<WebViewCellLoader> m_loader;
    std::shared_ptr<DisabledInlineBanner> m_disabledBanner;
};

// Installs the rich-text and notes cell classes.
void installWebViewCells();

}  // namespace plexora
