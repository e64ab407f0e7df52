#pragma once
// The vocabulary every row of a record summary page speaks: what a row shows
// (its state), the model a row is configured from, and how the summary
// screen configures any row it dequeues.

#include "OMLKit/LayoutPanel.h"

#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/ReportQuery.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace plexora {

class DetailViewCellDelegate;

struct DetailViewCellState {
    // A placeholder while data is fetched: a related block's first records
    // (true) or the blueprint (false).
    struct Loading {
        bool shouldLoadDatablock;
    };
    struct Panel {
        OMLKit::LayoutPanel panel;
    };
    // One field value; a P4 report's texts also link telephone numbers.
    struct RecordValue {
        RIRavaRodidirov::Reports::RecordValue value;
        bool isP4Report;
    };
    struct RecordAction {
        std::string name;
        RIRavaRodidirov::Reports::CustomAction action;
    };
    struct BlueprintStrip {
        RIRavaRodidirov::Reports::BlueprintInfo info;
        bool collapsed;
    };
    struct Transition {
        RIRavaRodidirov::Reports::Transition transition;
        RIRavaRodidirov::Reports::BlueprintInfo blueprint;
    };
    // A related block without records.
    struct NoContent {};

    std::variant<Loading, Panel, RecordValue, RecordAction, BlueprintStrip, Transition, NoContent> kind;

    template <class T>
    const T* get() const {
        return std::get_if<T>(&kind);
    }
};

// What a row is configured from; rows keep a copy of the last one.
struct DetailViewCellModel {
    DetailViewCellState state;
    // The record the row belongs to; none for rows of no record.
    std::optional<RIRavaRodidirov::Reports::Record> record;
    bool showSeperator = false;
};

class ConfigurableDetailViewCell {
public:
    virtual ~ConfigurableDetailViewCell();
    // Held weakly by every row.
    virtual std::shared_ptr<DetailViewCellDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<DetailViewCellDelegate> delegate) = 0;
    virtual void configure(const DetailViewCellModel& model, bool foriPadUI) = 0;
};

}  // namespace plexora
