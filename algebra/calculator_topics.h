#pragma once

// The topic "RPN-Calculators" of the ALGEBRA menu: the calculators share a
// screen with a tab bar, the four stack boxes and a key block, and PgUp/PgDn
// step between them. Stacks, saved stacks and registers live as long as the
// program, so the object belongs to the program.

#include <string>
#include <string_view>
#include <vector>

#include "algebra/complex_calculator.h"
#include "algebra/fraction_calculator.h"
#include "algebra/huge_calculator.h"
#include "algebra/place_value_calculator.h"
#include "platform/error.h"
#include "ui/topic.h"

namespace kalmiro {

class RpnCalculators {
 public:
  // Calculator numbers in the PgDn cycle.
  static constexpr int kLargeNumbers = 1, kFractions = 2, kPlaceValue = 3, kComplex = 4;

  // tr: runs the calculators from the large-number one until ESC (which
  // passes on as error 27).
  void tr(TopicContext& topic);

  // The page lines of the common screen for calculator k: tab bar with the
  // active name highlighted, the four stack boxes and the key block.
  static std::vector<std::string> commonPage(int k);
  // The page lines of the large-number calculator's panel.
  static std::vector<std::string> hugePanel();
  // The panels of the fraction, place-value and complex calculators.
  static std::vector<std::string> fractionPanel();
  static std::vector<std::string> placeValuePanel();
  static std::vector<std::string> complexPanel();

  HugeCalculator& huge() { return huge_; }
  FractionCalculator& fractions() { return fractions_; }
  PlaceValueCalculator& placeValues() { return placeValues_; }
  ComplexCalculator& complex() { return complex_; }
  int angleUnit() const { return angleUnit_; }

 private:
  // tr_huge: the large-number calculator; returns PgUp or PgDn, the key
  // that left it.
  int trHuge(TopicContext& topic);
  // tr_bruch, tr_sys, tr_cmplx: the other three; each returns the key that
  // left it.
  int trBruch(TopicContext& topic);
  int trSys(TopicContext& topic);
  int trCmplx(TopicContext& topic);
  // The common screen of calculator k with its panel.
  void showPage(TopicContext& topic, int k, std::vector<std::string> panel);
  // getlong: edits `text` at (row, column) through `image`; returns the
  // final text and the key that ended the input.
  struct EditedText {
    std::string text;
    int key = 0;
  };
  EditedText getlong(TopicContext& topic, int row, int column, const std::string& image,
                     std::string text);

  HugeCalculator huge_;
  FractionCalculator fractions_;
  PlaceValueCalculator placeValues_;
  ComplexCalculator complex_;
  int angleUnit_ = kRadians;
};

// tr_err: the text of `error`, cut to the image's length and centred in that
// many columns, at (row, column) in attribute "i"; then waits for a key.
void tr_err(TopicContext& topic, int row, int column, std::string_view image, const Error& error);

}  // namespace kalmiro
