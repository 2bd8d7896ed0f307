#include "linalg/matrix_topics.h"

#include <algorithm>
#include <cmath>

#include "data/messages.h"
#include "data/page_data.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// The last text column and the row where results and messages go.
constexpr int kLastColumn = 78;
constexpr int kMessageRow = 21;

// Gives `data` the shape n x m; a new order starts with empty fields, the
// same order keeps the entries.
void resize(MaskData& data, int n, int m) {
  if (data.lines() != n || data.fields() != m) data = MaskData(n, m);
}

Matrix toMatrix(const MaskData& data) {
  Matrix m(data.lines(), data.fields());
  for (int i = 1; i <= data.lines(); ++i)
    for (int j = 1; j <= data.fields(); ++j) m(i, j) = data.value(i, j);
  return m;
}

// Runs a computation; an arithmetic failure (overflow, a singular pivot) is
// shown in a message box and false returned, so the topic stays open.
template <typename Compute>
bool computed(TopicContext& topic, Compute compute) {
  try {
    compute();
    return true;
  } catch (const Error& error) {
    if (error.isEsc()) throw;
    msg(topic.screen, topic.keyboard, kMessageRow, 6, topic.messages.errorText(error));
    return false;
  }
}

// What a step returns instead of a key when a failure sends the user back to
// the (first) matrix.
constexpr int kBackToEntries = -1;

// The step cycle of a matrix topic: its screen with the step keys and its
// page, then step after step as the keys that end them say. `perform` runs
// step s (1..count), given the key that ended the step before, and returns
// the key that ended it (the same key when it waited for none).
template <typename Perform>
[[noreturn]] void stepCycle(TopicContext& topic, std::string_view pageData, int count,
                            Perform perform) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, pageData);
  int step = 1;
  int key = 0;
  for (;;) {
    if (step < 1 || step > count) throw Error(10004, "Step out of range");
    key = perform(step, key);
    // PgUp on the order, the first step, has no step before it: the
    // order again, never a result of matrices not yet entered.
    if (step == 1 && key == keys::kPgUp) continue;
    step = key == kBackToEntries ? 2 : weiter(step, count, key);
  }
}

// Nine solutions do not fit one row: the rest continues on row 23 under the
// first solution.
void showSolution(TopicContext& topic, const std::vector<double>& x) {
  const std::string& head = topicText(topic.state, 0);
  std::string line = solutionLine(head, x);
  const size_t room = static_cast<size_t>(80 - 6 + 1);
  int row = 22;
  while (line.size() > room && row < 23) {
    size_t cut = line.rfind(", ", room - 2);
    topic.screen.disp(row, 6, line.substr(0, cut + 1), 'R');
    line = std::string(head.size(), ' ') + line.substr(cut + 2);
    ++row;
  }
  topic.screen.disp(row, 6, line, 'R');
}

}  // namespace

int getdim(TopicContext& topic, MaskData& order, int& key) {
  for (;;) {
    topic.mask.cm();
    topic.mask.pm(topic.state.pageText);
    const std::string& text = order.text(1, 1);
    if (text.size() != 1 || text[0] < '3' || text[0] > '9') order.text(1, 1) = "2";
    key = topic.mask.rm(order);
    // A loaded data file may hold any text; only the orders the screen can
    // show leave the mask.
    const double n = order.value(1, 1);
    if (n >= 2 && n <= 9 && n == std::floor(n)) return static_cast<int>(n);
  }
}

int matrixFieldWidth(int columns) {
  return std::min(68 / std::max(columns, 1) - 2, 15);
}

int roundingPlaces(const std::vector<double>& values, int places) {
  double largest = 0;
  for (double v : values) largest = std::max(largest, std::fabs(v));
  if (!(largest > 0) || largest >= 1) return places;
  return places - static_cast<int>(std::floor(std::log10(largest))) - 1;
}

void mataus(TopicContext& topic, int row, int column, const Matrix& m) {
  const int w = matrixFieldWidth(m.columns());
  const int rowStep = m.columns() < 6 ? 2 : 1;
  const std::string image = ">" + std::string(static_cast<size_t>(w), '#');
  std::vector<double> elements;
  for (int i = 1; i <= m.rows(); ++i)
    for (int j = 1; j <= m.columns(); ++j) elements.push_back(m(i, j));
  const int places = roundingPlaces(elements, w);
  for (int i = 1; i <= m.rows(); ++i)
    for (int j = 1; j <= m.columns(); ++j)
      topic.screen.disp(row + rowStep * (i - 1), column + (w + 2) * (j - 1),
                        usingImage(image, orStars(fix0r(m(i, j), w, places), w)), 'R');
}

std::string solutionLine(const std::string& caption, const std::vector<double>& x) {
  std::string line = caption;
  const int places = roundingPlaces(x, 10);
  for (size_t j = 0; j < x.size(); ++j) {
    if (j > 0) line += ", ";
    line += orStars(fix0r(x[j], 6, places), 6);
  }
  return line + " )";
}

void MatrixTopics::linSys(TopicContext& topic) {
  Screen& screen = topic.screen;
  stepCycle(topic, linSysPageData(), 3, [&](int step, int key) {
    if (step == 1) {
      screen.clr(11, 21, 2, kLastColumn);
      const int n = getdim(topic, systemOrder_, key);
      resize(system_, n, n + 1);
      screen.clr(11, 11, 2, kLastColumn);
      return key;
    }
    if (step == 2) return topic.builders.getmat(11, system_);
    SystemSolution solution;
    if (!computed(topic, [&] { solution = solveSystem(toMatrix(system_)); })) return kBackToEntries;
    if (solution.flag == SystemFlag::kUnique) {
      showSolution(topic, solution.x);
      key = topic.keyboard.getkey();
    } else {
      // The message box waits for a key but leaves the one that ended the
      // entries to decide the next step.
      const Msg verdict =
          solution.flag == SystemFlag::kNotUnique ? Msg::kNoUniqueSolution : Msg::kNoSolution;
      msg(screen, topic.keyboard, kMessageRow, 6, messageText(verdict));
    }
    screen.clr(21, 23, 2, kLastColumn);
    return key;
  });
}

void MatrixTopics::matinv(TopicContext& topic) {
  Screen& screen = topic.screen;
  stepCycle(topic, matInvPageData(), 3, [&](int step, int) {
    int key = 0;
    if (step == 1) {
      screen.clr(7, 21, 2, kLastColumn);
      const int n = getdim(topic, inverseOrder_, key);
      resize(square_, n, n);
      screen.clr(6, 9, 2, kLastColumn);
      return key;
    }
    if (step == 2) {
      screen.clr(kMessageRow, kMessageRow, 2, kLastColumn);
      screen.disp(7, 6, topicText(topic.state, 0), 'n');
      return topic.builders.getmat(10, square_);
    }
    const Matrix m = toMatrix(square_);
    int r = 0;
    double d = 0;
    Matrix inv;
    if (!computed(topic, [&] {
          r = rang(m);
          d = deter(m);
          if (d != 0) inv = inverse(m);
        }))
      return kBackToEntries;
    if (d != 0) {
      screen.disp(7, 6, topicText(topic.state, 1), 'R');
      mataus(topic, 10, 6, inv);
    } else {
      msg(screen, topic.keyboard, kMessageRow, 6, messageText(Msg::kSingularMatrix));
    }
    screen.disp(kMessageRow, 6,
                topicText(topic.state, 2) + numberText(m.rows()) + topicText(topic.state, 3) +
                    numberText(r) + topicText(topic.state, 4) + numberText(d) + std::string(6, ' '),
                'G');
    return topic.keyboard.getkey();
  });
}

void MatrixTopics::matmult(TopicContext& topic) {
  Screen& screen = topic.screen;
  stepCycle(topic, matMultPageData(), 4, [&](int step, int) {
    int key = 0;
    if (step == 1) {
      screen.clr(7, 21, 2, kLastColumn);
      const int n = getdim(topic, productOrder_, key);
      resize(first_, n, n);
      resize(second_, n, n);
      screen.clr(8, 8, 2, kLastColumn);
      return key;
    }
    if (step <= 3) {
      screen.disp(8, 6, topicText(topic.state, static_cast<size_t>(step - 2)), 'n');
      return topic.builders.getmat(10, step == 2 ? first_ : second_);
    }
    Matrix p;
    if (!computed(topic, [&] { p = product(toMatrix(first_), toMatrix(second_)); }))
      return kBackToEntries;
    screen.disp(8, 6, topicText(topic.state, 2), 'R');
    mataus(topic, 10, 6, p);
    return topic.keyboard.getkey();
  });
}

}  // namespace kalmiro
