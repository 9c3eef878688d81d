#pragma once
// The fourteen brush (or pencil) handlers both toolbars offer, OnClickedBrush1 to
// OnClickedBrush14: each calls the toolbar's ChooseBrush(n), so the family is one
// behaviour with a table of differences in the toolbar.
#include <array>

template <class Toolbar>
class BrushHandlers {
 public:
  void OnClickedBrush1() { Choose(1); }
  void OnClickedBrush2() { Choose(2); }
  void OnClickedBrush3() { Choose(3); }
  void OnClickedBrush4() { Choose(4); }
  void OnClickedBrush5() { Choose(5); }
  void OnClickedBrush6() { Choose(6); }
  void OnClickedBrush7() { Choose(7); }
  void OnClickedBrush8() { Choose(8); }
  void OnClickedBrush9() { Choose(9); }
  void OnClickedBrush10() { Choose(10); }
  void OnClickedBrush11() { Choose(11); }
  void OnClickedBrush12() { Choose(12); }
  void OnClickedBrush13() { Choose(13); }
  void OnClickedBrush14() { Choose(14); }

  // The handler of brush n (1 to 14), for binding the row in a loop; null outside.
  using Handler = void (Toolbar::*)();
  static Handler BrushHandler(int n) {
    using B = BrushHandlers;
    static constexpr std::array<void (B::*)(), 14> kHandlers = {
        &B::OnClickedBrush1,  &B::OnClickedBrush2,  &B::OnClickedBrush3,  &B::OnClickedBrush4,
        &B::OnClickedBrush5,  &B::OnClickedBrush6,  &B::OnClickedBrush7,  &B::OnClickedBrush8,
        &B::OnClickedBrush9,  &B::OnClickedBrush10, &B::OnClickedBrush11, &B::OnClickedBrush12,
        &B::OnClickedBrush13, &B::OnClickedBrush14};
    return n >= 1 && n <= 14 ? static_cast<Handler>(kHandlers[size_t(n - 1)]) : nullptr;
  }

 private:
  void Choose(int n) { static_cast<Toolbar*>(this)->ChooseBrush(n); }
};
