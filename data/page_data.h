#pragma once

#include <string_view>

namespace kalmiro {

// Data lists of the page-text routines of the help and file services.
std::string_view keyboardPageData();
std::string_view fileDialogueData();
std::string_view fileFrameData();

// The page lists of the topics: the page-line count, then the page lines.
std::string_view primeListPageData();
std::string_view primeFactorPageData();
std::string_view rangePageData();
std::string_view functionPlotPageData();
std::string_view sixPlotsPageData();
std::string_view linSysPageData();
std::string_view matInvPageData();
std::string_view matMultPageData();
std::string_view linearCombinationPageData();
std::string_view scalarProductPageData();
std::string_view vectorProductPageData();
std::string_view tripleProductPageData();
std::string_view curveDiscussionPageData();
std::string_view discussionTablePageData();
std::string_view discussionValuesPageData();
std::string_view newtonPageData();
std::string_view surfacePageData();
std::string_view integralPageData();
std::string_view polynomialPageData();
std::string_view piecewisePlotPageData();
std::string_view familyPlotPageData();
std::string_view parametricPlotPageData();
std::string_view seriesPlotPageData();

}  // namespace kalmiro
