#pragma once

#include <span>

#include "commands/frame/menu_items.h"
#include "commands/ops/operation.h"

namespace tessel2 {

// The names of the family's items, for the code that refers to them; the
// items themselves, in order, are its table of operations (the .cpp beside
// this header).
namespace menu {
inline constexpr MenuId OpeSmoothItem{"OpeSmoothItem"};
inline constexpr MenuId OpeReliefEnergyItem{"OpeReliefEnergyItem"};
inline constexpr MenuId OpeGradientItem{"OpeGradientItem"};
inline constexpr MenuId OpeAspectItem{"OpeAspectItem"};
inline constexpr MenuId OpelapItem{"OpelapItem"};
inline constexpr MenuId OpeDistanceItem{"OpeDistanceItem"};
inline constexpr MenuId OpeResampleItem{"OpeResampleItem"};
inline constexpr MenuId OpeResample2Item{"OpeResample2Item"};
inline constexpr MenuId OpeResample2ArbItem{"OpeResample2ArbItem"};
inline constexpr MenuId OpeResample2CatItem{"OpeResample2CatItem"};
inline constexpr MenuId OpeLookupItem{"OpeLookupItem"};
inline constexpr MenuId OpeFillItem{"OpeFillItem"};
inline constexpr MenuId OpeArithmeticItem{"OpeArithmeticItem"};
inline constexpr MenuId OpeAddItem{"OpeAddItem"};
inline constexpr MenuId OpeAddVarItem{"OpeAddVarItem"};
inline constexpr MenuId OpeAddConItem{"OpeAddConItem"};
inline constexpr MenuId OpeSubtractItem{"OpeSubtractItem"};
inline constexpr MenuId OpeSubtractVarItem{"OpeSubtractVarItem"};
inline constexpr MenuId OpeSubtractConItem{"OpeSubtractConItem"};
inline constexpr MenuId OpeMultiplyItem{"OpeMultiplyItem"};
inline constexpr MenuId OpeMultiplyVarItem{"OpeMultiplyVarItem"};
inline constexpr MenuId OpeMultiplyConItem{"OpeMultiplyConItem"};
inline constexpr MenuId OpeDivideItem{"OpeDivideItem"};
inline constexpr MenuId OpePercentItem{"OpePercentItem"};
}  // namespace menu

// 演算(&O)'s items, in menu order, with their commands.
std::span<const MenuEntry> opsMenu();
// The same lines as the operations they describe, with the submenus and
// separators among them (those without compute).
std::span<const Operation> operations();
// The operation of an item; std::logic_error for an item that runs none.
const Operation& operationAt(MenuId item);

}  // namespace tessel2
