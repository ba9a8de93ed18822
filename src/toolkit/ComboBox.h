#pragma once

#include <functional>
#include <string>
#include <vector>

class ControlLookup;

// The rows of a template's drop-down lists ("combobox" controls), which the window fills at run time.
namespace combo_box {

// Makes `items` (Windows-1252) the rows of drop-down list `id` of `dialog`, the first one chosen; nothing when
// `dialog` has no such list.
void SetItems(const ControlLookup& dialog, int id, const std::vector<std::string>& items);

// `changed` runs whenever the user chooses another row of drop-down list `id` (not when SetItems or the data
// exchange sets it); nothing when `dialog` has no such list. The list must live as long as the call may come.
void OnChosen(const ControlLookup& dialog, int id, std::function<void()> changed);

} // namespace combo_box
