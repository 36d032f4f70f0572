#pragma once
// The data controls of the open screen: record browsing, finding, adding, updating, deleting and
// viewing through the shell, each on the control's own data set, with the rows read back into the
// control's text boxes and labels. The screen keeps the records (ScreenAccess::DataControlRecord)
// and the column names of each control (ScreenAccess::DataControlColumns).

#include <QString>

namespace kov {

class Runtime;

namespace datacontrol {

// How many data controls the open screen holds; a valid number is 1 to this.
int DataControlCount(const Runtime& runtime);

// first (last = false) and last.
void aGetFirstLast(Runtime& runtime, int n, bool last);
// next (forward = true) and prior: the record after or before the current record id.
void StepRecord(Runtime& runtime, int n, bool forward);
// dbfind with the text of text box m (nothing when there is no such box).
void aDoGetRSID(Runtime& runtime, int n, int box);
// dbfind's lookup with a given text: a number above 0 is a record id, any other text a condition.
// The screen is not repainted.
void FindRecord(Runtime& runtime, int n, const QString& searchText);
// add, update and delete (delete asks first) of the record in the text boxes.
void aDoAdd(Runtime& runtime, int n);
void DoUpdate(Runtime& runtime, int n);
void DoDelete(Runtime& runtime, int n);
// view and grid: the record source into grid m, which becomes the current grid.
void ViewInGrid(Runtime& runtime, int n, int grid);

// The fill of one control at screen fill: record count, column names, labels and the first record.
void DataCtrlFill(Runtime& runtime, int n);
// DataCtrlFill for every control, in number order.
void FillDataControls(Runtime& runtime);

// A query's first output line (comma-separated) loaded as control n's current record.
void LoadQueryRecord(Runtime& runtime, int n, const QString& line);

}  // namespace datacontrol
}  // namespace kov
