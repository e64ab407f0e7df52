#pragma once
// The system's document picker in import mode. The stand-in lists the files
// of PlatformSettings::documentFiles as one button per file name, and
// "Cancel"; a choice reaches the delegate with the file's URL. The picker
// does not dismiss itself.

#include "Foundation/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIDocumentPickerViewController;
class UIStackView;

class UIDocumentPickerDelegate {
public:
    virtual ~UIDocumentPickerDelegate();
    virtual void documentPickerDidPickDocumentsAt(UIDocumentPickerViewController& picker,
                                                  const std::vector<Foundation::URL>& urls) = 0;
    virtual void documentPickerWasCancelled(UIDocumentPickerViewController&) {}
};

class UIDocumentPickerViewController : public UIViewController {
public:
    explicit UIDocumentPickerViewController(std::vector<std::string> documentTypes);
    ~UIDocumentPickerViewController() override;

    const std::vector<std::string>& documentTypes() const { return m_documentTypes; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    void setDelegate(std::weak_ptr<UIDocumentPickerDelegate> delegate) { m_delegate = std::move(delegate); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "UIDocumentPickerViewController"; }

private:
    void rebuildChoices();

    std::vector<std::string> m_documentTypes;
    bool m_allowsMultipleSelection = false;
    std::weak_ptr<UIDocumentPickerDelegate> m_delegate;
    std::shared_ptr<UIStackView> m_choices;
};

}  // namespace UIKit
