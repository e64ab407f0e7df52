#pragma once
// An editor's input screen shown on its own over a bare root screen, with
// the editor on the fake page: the page records every script it is given
// and answers through `answer`.

#include "Form/RichTextEditor/RichTextEditorView.h"

#include "support/AppFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIViewController.h"
#include "WebKit/FakeWebEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace formscreen {

class RichTextInputScreenFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(root);
        editor = plexora::RichTextEditorView::make({0, 0, 320, 400});
        WebKit::FakeWebEngine::shared()->lastPage()->setEvaluator(
            [this](const std::string& script) -> Base::Expected<WebKit::JSValue, Base::Error> {
                scripts.push_back(script);
                return answer(script);
            });
    }
    void TearDown() override {
        closeScreen();
        driver.reset();
        AppFixture::TearDown();
    }
    // The page's answer; undefined unless the test says otherwise.
    virtual WebKit::JSValue answer(const std::string& /*script*/) { return {}; }
    // Presents the screen and forgets the scripts its opening sent.
    void show(const std::shared_ptr<UIKit::UIViewController>& screen, bool animated = false) {
        root->present(screen, animated);
        driver->advance(1);
        scripts.clear();
    }
    void closeScreen() {
        if (!root || !root->presentedViewController()) return;
        root->dismiss(false);
        driver->advance(1);
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<plexora::RichTextEditorView> editor;
    std::vector<std::string> scripts;
};

}  // namespace formscreen
