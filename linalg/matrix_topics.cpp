#include "linalg/matrix_topics.h"

#include <algorithm>
#include <cmath>

#include "data/messages.h"
#include "data/page_data.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
#include "platform/error.h"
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

// Starts a matrix topic: its screen with the step keys and its page.
void showPage(TopicContext& topic, std::string_view pageData) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  loadPage(topic.state, pageData);
  topic.mask.cm();
  topic.mask.pm(topic.state.pageText);
}

const std::string& caption(const TopicContext& topic, size_t n) {
  return topic.state.topicTexts.at(n);
}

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

void mataus(TopicContext& topic, int row, int column, const Matrix& m) {
  const int w = matrixFieldWidth(m.columns());
  const int rowStep = m.columns() < 6 ? 2 : 1;
  const std::string image = ">" + std::string(static_cast<size_t>(w), '#');
  for (int i = 1; i <= m.rows(); ++i)
    for (int j = 1; j <= m.columns(); ++j)
      topic.screen.disp(row + rowStep * (i - 1), column + (w + 2) * (j - 1),
                        usingImage(image, fix0r(m(i, j), w, w)), 'R');
}

std::string solutionLine(const std::string& caption, const std::vector<double>& x) {
  std::string line = caption;
  for (size_t j = 0; j < x.size(); ++j) {
    if (j > 0) line += ", ";
    line += fix0r(x[j], 6, 10);
  }
  return line + " )";
}

void MatrixTopics::linSys(TopicContext& topic) {
  Screen& screen = topic.screen;
  showPage(topic, linSysPageData());
  int step = 1;
  int key = 0;
  for (;;) {
    switch (step) {
      case 1: {
        screen.clr(11, 21, 2, kLastColumn);
        const int n = getdim(topic, systemOrder_, key);
        resize(system_, n, n + 1);
        screen.clr(11, 11, 2, kLastColumn);
        break;
      }
      case 2:
        key = topic.builders.getmat(11, system_);
        break;
      case 3: {
        SystemSolution solution;
        if (!computed(topic, [&] { solution = lgs(toMatrix(system_)); })) {
          // Back to the entries, which caused the failure.
          screen.clr(kMessageRow, kMessageRow, 2, kLastColumn);
          step = 2;
          continue;
        }
        if (solution.flag == SystemFlag::kUnique) {
          // Nine solutions do not fit one row: the rest continues on row 23
          // under the first solution.
          const std::string& head = caption(topic, 0);
          std::string line = solutionLine(head, solution.x);
          const size_t room = static_cast<size_t>(80 - 6 + 1);
          int row = 22;
          while (line.size() > room && row < 23) {
            size_t cut = line.rfind(", ", room - 2);
            screen.disp(row, 6, line.substr(0, cut + 1), 'R');
            line = std::string(head.size(), ' ') + line.substr(cut + 2);
            ++row;
          }
          screen.disp(row, 6, line, 'R');
          key = topic.keyboard.getkey();
        } else {
          const Msg verdict =
              solution.flag == SystemFlag::kNotUnique ? Msg::kNoUniqueSolution : Msg::kNoSolution;
          msg(screen, topic.keyboard, kMessageRow, 6, messageText(verdict));
        }
        screen.clr(21, 23, 2, kLastColumn);
        break;
      }
      default:
        throw Error(10004, "Step out of range");
    }
    step = weiter(step, 3, key);
  }
}

void MatrixTopics::matinv(TopicContext& topic) {
  Screen& screen = topic.screen;
  showPage(topic, matInvPageData());
  int step = 1;
  int key = 0;
  for (;;) {
    switch (step) {
      case 1: {
        screen.clr(7, 21, 2, kLastColumn);
        const int n = getdim(topic, inverseOrder_, key);
        resize(square_, n, n);
        screen.clr(6, 9, 2, kLastColumn);
        break;
      }
      case 2:
        screen.clr(kMessageRow, kMessageRow, 2, kLastColumn);
        screen.disp(7, 6, caption(topic, 0), 'n');
        key = topic.builders.getmat(10, square_);
        break;
      case 3: {
        const Matrix m = toMatrix(square_);
        int r = 0;
        double d = 0;
        Matrix inv;
        if (!computed(topic, [&] {
              r = rang(m);
              d = deter(m);
              if (d != 0) inv = inverse(m);
            })) {
          screen.clr(kMessageRow, kMessageRow, 2, kLastColumn);
          step = 2;
          continue;
        }
        if (d != 0) {
          screen.disp(7, 6, caption(topic, 1), 'R');
          mataus(topic, 10, 6, inv);
        } else {
          msg(screen, topic.keyboard, kMessageRow, 6, messageText(Msg::kSingularMatrix));
        }
        screen.disp(kMessageRow, 6,
                    caption(topic, 2) + numberText(m.rows()) + caption(topic, 3) + numberText(r) +
                        caption(topic, 4) + numberText(d) + std::string(6, ' '),
                    'G');
        key = topic.keyboard.getkey();
        break;
      }
      default:
        throw Error(10004, "Step out of range");
    }
    step = weiter(step, 3, key);
  }
}

void MatrixTopics::matmult(TopicContext& topic) {
  Screen& screen = topic.screen;
  showPage(topic, matMultPageData());
  int step = 1;
  int key = 0;
  for (;;) {
    switch (step) {
      case 1: {
        screen.clr(7, 21, 2, kLastColumn);
        const int n = getdim(topic, productOrder_, key);
        resize(first_, n, n);
        resize(second_, n, n);
        screen.clr(8, 8, 2, kLastColumn);
        break;
      }
      case 2:
      case 3: {
        MaskData& factor = step == 2 ? first_ : second_;
        screen.disp(8, 6, caption(topic, static_cast<size_t>(step - 2)), 'n');
        key = topic.builders.getmat(10, factor);
        break;
      }
      case 4: {
        Matrix p;
        if (!computed(topic, [&] { p = product(toMatrix(first_), toMatrix(second_)); })) {
          screen.clr(kMessageRow, kMessageRow, 2, kLastColumn);
          step = 2;
          continue;
        }
        screen.disp(8, 6, caption(topic, 2), 'R');
        mataus(topic, 10, 6, p);
        key = topic.keyboard.getkey();
        break;
      }
      default:
        throw Error(10004, "Step out of range");
    }
    step = weiter(step, 4, key);
  }
}

}  // namespace kalmiro
