#pragma once
// What the sub-form rows listing and a row editor opened from the form report
// to the form about rows: a row added, replaced, moved or deleted, a row
// editor submitted, the listing closed. The form mirrors each change in its
// two copies of the sub-form (the screen's and the engine's form), naming
// rows by entry id so the copies cannot drift apart.

#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include <vector>

namespace plexora {

class SubFormReportDelegate {
public:
    virtual ~SubFormReportDelegate();

    virtual void subFormDismissed(const SubFormViewModel& subForm) = 0;
    // The listing moved its row `from` to `to` and passes its rows after the move.
    virtual void swapEntries(int from, int to, const SubFormViewModel& subForm) = 0;
    // Row numbers as in `subForm`, the listing's rows before the deletion.
    virtual void deleteRecords(const std::vector<int>& rows, const SubFormViewModel& subForm) = 0;
    virtual void addRecord(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) = 0;
    virtual void updateRecord(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) = 0;
    // A row editor opened by the form itself was submitted.
    virtual void submitted(const SubFormViewModel& subForm, const SubFormRecordViewModel& record) = 0;
};

}  // namespace plexora
