// One keystroke end to end: the text cell's change goes to the presenter,
// which updates the data source (answering the position to reload) and
// writes the value into the engine's form under the form queue's barrier.
// Forms of 100, 1,000 and 10,000 text fields, each with a sub-form of 100
// rows; the cost should barely grow with the form.
//
// BM_KeystrokeOnScreen types into a multi-line field near the top of a
// laid-out form screen on a phone: every other keystroke wraps the text onto
// a second line (or takes it back), so the row changes height and the table
// updates; the plain case types within one line. Both should stay flat in the
// number of rows.

#include <benchmark/benchmark.h>

#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/TextCells/TextInputCell.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "BuildPaths.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "Foundation/Clock.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIWindow.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace RIRavaRodidirov;

std::string fieldName(std::size_t i) {
    return "field_" + std::to_string(i);
}

Form keystrokeForm(std::size_t count) {
    std::vector<FieldPtr> fields;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 20 == 0) {
            FieldBase section;
            section.linkName = "section_" + std::to_string(i);
            fields.push_back(std::make_shared<SectionField>(section));
        }
        FieldBase base;
        base.linkName = fieldName(i);
        base.displayName = "Field " + std::to_string(i);
        fields.push_back(std::make_shared<SingleLineField>(base, "value"));
    }
    FieldBase rowsBase;
    rowsBase.linkName = "rows";
    auto rows = std::make_shared<SubFormField>(rowsBase);
    FieldBase column;
    column.linkName = "item";
    rows->setFields({std::make_shared<SingleLineField>(column, "")});
    for (int row = 0; row < 100; ++row) {
        SubFormEntry entry;
        entry.entryId = "row-" + std::to_string(row);
        entry.values[FieldAccessPath::subFormField("rows", entry.entryId, "item")] =
            TextFieldValue{"item " + std::to_string(row)};
        rows->appendEntry(std::move(entry));
    }
    fields.push_back(rows);
    return Form(std::move(fields));
}

// The field being typed into sits in the middle of the form.
void BM_Keystroke(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const Form form = keystrokeForm(count);
    auto interactor = std::make_shared<plexora::FormInteractor>(
        plexora::FormInteractor::Configuration{.form = form, .accessType = FormAccessType::newRecord});
    interactor->setForm(form);
    auto presenter = std::make_shared<plexora::FormPresenter>(
        std::weak_ptr<plexora::FormViewProtocol>(), interactor, nullptr, plexora::FormPresenter::Options{});
    interactor->presenter = presenter;
    presenter->dataSource()->reload(form, {}, plexora::FormUIMode::normal, presenter);

    auto cell = std::make_shared<plexora::TextInputCell>(plexora::TextCellKind::singleLine,
                                                         UIKit::UITableViewCellStyle::default_, "singleLine");
    cell->setDelegate(presenter->fieldEditor());
    const auto path = FieldAccessPath::field(fieldName(count / 2));
    cell->setViewModel(presenter->dataSource()->getViewModel(path));
    cell->reload();

    std::size_t keystroke = 0;
    const std::string texts[] = {"value a", "value ab"};
    for (auto _ : state) {
        cell->editor()->setText(texts[keystroke++ % 2]);
        cell->didChangeEditing();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Keystroke)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

// Text fields in sections of 20, the second field multi-line.
Form screenForm(std::size_t count) {
    std::vector<FieldPtr> fields;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 20 == 0) {
            FieldBase section;
            section.linkName = "section_" + std::to_string(i);
            section.displayName = "Section " + std::to_string(i / 20 + 1);
            fields.push_back(std::make_shared<SectionField>(section));
        }
        FieldBase base;
        base.linkName = fieldName(i);
        base.displayName = "Field " + std::to_string(i);
        if (i == 1)
            fields.push_back(std::make_shared<MultiLineField>(base, "notes"));
        else
            fields.push_back(std::make_shared<SingleLineField>(base, "value"));
    }
    return Form(std::move(fields));
}

void settleScreen() {
    while (Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped() > 0) {
    }
}

// One timed keystroke, a function of its own so a profiler can count it
// alone (callgrind --toggle-collect=*typeOnScreen*, then divide by its calls).
[[gnu::noinline]] void typeOnScreen(plexora::TextInputCell& cell, const std::string& text) {
    cell.editor()->setText(text);
    cell.didChangeEditing();
    settleScreen();
}

// The form screen of `fields` fields in a phone window, laid out, with its
// multi-line field focused; no cell when that field is not on screen.
struct FocusedField {
    std::shared_ptr<UIKit::UIWindow> window;
    std::shared_ptr<plexora::FormViewController> screen;
    std::shared_ptr<plexora::TextInputCell> cell;
};

FocusedField focusMultiLineField(std::size_t fields) {
    FocusedField opened;
    opened.screen = std::dynamic_pointer_cast<plexora::FormViewController>(
        plexora::FormRouter::createFormModule(screenForm(fields), plexora::FormRouter::ModuleOptions{}));
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
    navigation->setViewControllers({opened.screen}, false);
    opened.window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect(0, 0, 390, 844));
    opened.window->makeKeyAndVisible();
    opened.window->setRootViewController(navigation);
    settleScreen();
    opened.window->layoutNow();
    settleScreen();
    for (const auto& shown : opened.screen->tableView()->visibleCells()) {
        auto text = std::dynamic_pointer_cast<plexora::TextInputCell>(shown);
        if (text && text->viewModel() && text->viewModel()->linkName() == fieldName(1)) opened.cell = text;
    }
    if (!opened.cell) return opened;
    opened.cell->editor()->becomeFirstResponder();
    settleScreen();
    return opened;
}

// A word of four letters that no other keystroke number gives.
std::string newWord(std::size_t keystroke) {
    std::string word(4, 'a');
    for (char& letter : word) {
        letter = char('a' + keystroke % 26);
        keystroke /= 26;
    }
    return word;
}

void keystrokesOnScreen(benchmark::State& state, bool wrapping) {
    Foundation::setMainThread();
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    auto clock = std::make_shared<Foundation::ManualClock>();
    Foundation::setCurrentClock(clock);
    const auto count = static_cast<std::size_t>(state.range(0));
    {
        const auto opened = focusMultiLineField(count);
        const auto& window = opened.window;
        const auto& cell = opened.cell;
        if (!cell) {
            state.SkipWithError("the multi-line field is not on screen");
            return;
        }
        const auto table = opened.screen->tableView();
        // Every keystroke's text is new, as a person's is (a kept layout of a
        // text seen before would hide the measuring): the last word changes,
        // and when wrapping, every other key also adds or takes off the tail
        // that takes the text onto a second line.
        const std::string oneLine = "A short note ";
        const std::string tail(60, 'x');
        const auto typed = [&](std::size_t keystroke) {
            const bool wraps = wrapping && keystroke % 2 == 0;
            return oneLine + newWord(keystroke) + (wraps ? tail : std::string());
        };
        const auto rowHeight = [&] { return table->rectForRow(*table->indexPathForCell(*cell)).height(); };
        cell->editor()->setText(typed(1));
        cell->didChangeEditing();
        settleScreen();
        const UIKit::CGFloat before = rowHeight();
        cell->editor()->setText(typed(2));
        cell->didChangeEditing();
        settleScreen();
        const UIKit::CGFloat after = rowHeight();
        if ((before != after) != wrapping) {
            state.SkipWithError(wrapping ? "the text does not wrap" : "the row changed height");
            return;
        }
        std::size_t keystroke = 3;
        for (auto _ : state) {
            state.PauseTiming();
            const std::string text = typed(keystroke++);
            state.ResumeTiming();
            typeOnScreen(*cell, text);
        }
        state.counters["row height change"] = after - before;
        state.SetComplexityN(state.range(0));
        window->setRootViewController(nullptr);
        settleScreen();
    }
    Foundation::setCurrentClock(nullptr);
}

// A note of about `characters` characters in paragraphs of a few sentences,
// as a person writes one.
std::string longNote(std::size_t characters) {
    static const char* const words[] = {"the",    "order",   "arrived", "on",  "Tuesday", "and",
                                        "was",    "checked", "against", "its", "invoice", "before",
                                        "anyone", "signed",  "for",     "it"};
    std::string text;
    std::size_t word = 0;
    while (text.size() < characters) {
        text += words[word % std::size(words)];
        ++word;
        if (word % 12 == 0) text += ".";
        text += word % 60 == 0 ? "\n" : " ";
    }
    return text;
}

// One timed keystroke into the long note and the layout after it.
[[gnu::noinline]] void typeIntoLongText(UIKit::UIWindow& window, plexora::TextInputCell& cell,
                                        const std::string& text) {
    typeOnScreen(cell, text);
    window.layoutNow();
}

// One key typed on the keyboard at the end of the long note, through the
// editor's own checks and change, and the layout after it.
[[gnu::noinline]] void typeOnKeyboard(UIKit::UIWindow& window, plexora::TextInputCell& cell,
                                      std::string_view letter) {
    cell.editor()->type(letter);
    settleScreen();
    window.layoutNow();
}

// Typing at the end of a long note in the multi-line field, measured with
// the font files (as the host draws). Set as a whole, each keystroke changes
// the last word; on the keyboard, each types one more letter. Goal: the same
// cost at 2,000 and 20,000 characters, and 1.2x at 200,000, the paragraph
// typed into paid for, not the note.
void longTextKeystrokes(benchmark::State& state, bool onKeyboard) {
    Foundation::setMainThread();
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    const UIKit::ScopedTextMeasurer fonts(std::make_shared<UIKit::FreeTypeTextMeasurer>());
    auto clock = std::make_shared<Foundation::ManualClock>();
    Foundation::setCurrentClock(clock);
    {
        const auto opened = focusMultiLineField(100);
        const auto& window = opened.window;
        const auto& cell = opened.cell;
        if (!cell) {
            state.SkipWithError("the multi-line field is not on screen");
            return;
        }
        const std::string note = longNote(std::size_t(state.range(0)));
        // Each keystroke's text is new, as typing makes it (a kept layout of
        // the text before would hide the cost): the last word changes.
        const auto typed = [&note](std::size_t keystroke) { return note + newWord(keystroke); };
        typeOnScreen(*cell, typed(0));
        window->layoutNow();
        std::size_t keystroke = 1;
        for (auto _ : state) {
            state.PauseTiming();
            const std::string text = typed(keystroke++);
            // On the keyboard the note grows a letter a key: every 64 keys it
            // is set back to its length with a new last word.
            if (onKeyboard && keystroke % 64 == 0) {
                typeOnScreen(*cell, text);
                window->layoutNow();
            }
            state.ResumeTiming();
            if (onKeyboard)
                typeOnKeyboard(*window, *cell, std::string(1, char('a' + keystroke % 26)));
            else
                typeIntoLongText(*window, *cell, text);
        }
        state.counters["characters"] = double(note.size());
        window->setRootViewController(nullptr);
        settleScreen();
    }
    Foundation::setCurrentClock(nullptr);
}

void BM_KeystrokeInLongText(benchmark::State& state) {
    longTextKeystrokes(state, false);
}
BENCHMARK(BM_KeystrokeInLongText)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);

void BM_KeystrokeInLongTextOnKeyboard(benchmark::State& state) {
    longTextKeystrokes(state, true);
}
BENCHMARK(BM_KeystrokeInLongTextOnKeyboard)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMicrosecond);

void BM_KeystrokeOnScreen(benchmark::State& state) {
    keystrokesOnScreen(state, false);
}
BENCHMARK(BM_KeystrokeOnScreen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_KeystrokeOnScreenWrapping(benchmark::State& state) {
    keystrokesOnScreen(state, true);
}
BENCHMARK(BM_KeystrokeOnScreenWrapping)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
