#include "commands/ops/ops_menu.h"

#include "commands/ops/ops_commands.h"

namespace tessel2 {

namespace {

constexpr MenuEntry OpsMenu[] = {
    {menu::OpeSmoothItem, 1, "平滑化(&S)", "", true, OpeSmoothItemClick},
    {menu::OpeReliefEnergyItem, 1, "起伏量(&R)", "", true, OpeReliefEnergyItemClick},
    {menu::OpeGradientItem, 1, "傾斜(&G)", "", true, OpeGradientItemClick},
    {menu::OpeAspectItem, 1, "斜面方位(&A)", "", true, OpeAspectItemClick},
    {menu::OpelapItem, 1, "ラプラシアン(&L)", "", true, OpelapItemClick},
    menuSeparator("N6", 1),
    {menu::OpeDistanceItem, 1, "一点からの距離(&D)", "", false, OpeDistanceItemClick},
    menuSeparator("N7", 1),
    {menu::OpeResampleItem, 1, "リサンプル(&W)", "", true},
    {menu::OpeResample2Item, 2, "２分の１（数量）(&2)", "", true, OpeResample2ItemClick},
    {menu::OpeResample2ArbItem, 2, "任意（数量）(&B)", "", true, OpeResample2ArbItemClick},
    {menu::OpeResample2CatItem, 2, "２分の１（カテゴリー）(&C)", "", true, OpeResample2CatItemClick},
    {menu::OpeLookupItem, 1, "ルックアップ(&T)", "", true, OpeLookupItemClick},
    menuSeparator("N5", 1),
    {menu::OpeArithmeticItem, 1, "算術演算(&C)", "", true},
    {menu::OpeAddItem, 2, "足し算", "", true},
    {menu::OpeAddVarItem, 3, "変数を足す", "", true, OpeAddVarItemClick},
    {menu::OpeAddConItem, 3, "定数を足す", "", true, OpeAddConItemClick},
    {menu::OpeSubtractItem, 2, "引き算", "", true},
    {menu::OpeSubtractVarItem, 3, "変数を引く", "", true, OpeSubtractVarItemClick},
    {menu::OpeSubtractConItem, 3, "定数を引く", "", true, OpeSubtractConItemClick},
    {menu::OpeMultiplyItem, 2, "掛け算", "", true},
    {menu::OpeMultiplyVarItem, 3, "変数を掛ける", "", true, OpeMultiplyVarItemClick},
    {menu::OpeMultiplyConItem, 3, "定数を掛ける", "", true, OpeMultiplyConItemClick},
    {menu::OpeDivideItem, 2, "変数で割る", "", true, OpeDivideItemClick},
    {menu::OpePercentItem, 2, "パーセント", "", true, OpePercentItemClick},
};

}  // namespace

std::span<const MenuEntry> opsMenu() { return OpsMenu; }

}  // namespace tessel2
