// The handler path on the offscreen platform: a Return key in Text6 (press and release,
// as QTest sends them through QApplication::notify, the way a real key arrives) runs
// Text6_KeyPress, Command1_Click and Text7_Change, and Text8 holds the result when the
// event returns. Text6 alternates between two directions, so each repetition checks that
// Text8 holds that repetition's own result. Goal: under 50 microseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "form1.h"
#include "support/recording_reporter.h"

namespace {

struct Window {
  RecordingReporter recorder;
  app::Form1 form{&recorder};
  QLineEdit* field(const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); }
};

Window* window = nullptr;

// Enters the angle fields as a user does (the focus empties each), then types the text.
void fill(const char* name, const QString& text) {
  QLineEdit* field = window->field(name);
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClicks(field, text);
}

void BM_ReturnInText6(benchmark::State& state) {
  QLineEdit* text6 = window->field("Text6");
  QLineEdit* text8 = window->field("Text8");
  const QString sections[2] = {QStringLiteral("60.5"), QStringLiteral("150d00'00\"")};
  QString results[2];
  for (int i = 0; i < 2; ++i) {
    text6->setText(sections[i]);
    QTest::keyClick(text6, Qt::Key_Return);
    results[i] = text8->text();
  }
  if (results[0] == results[1] || !window->recorder.reports.empty()) {
    state.SkipWithError("the two sections give no two distinct results");
    return;
  }
  int which = 0;
  for (auto _ : state) {
    state.PauseTiming();
    which ^= 1;
    text6->setText(sections[which]);
    text8->clear();
    state.ResumeTiming();
    QTest::keyClick(text6, Qt::Key_Return);
    if (text8->text() != results[which]) {
      state.SkipWithError("Text8 does not hold the result");
      break;
    }
  }
  if (!window->recorder.reports.empty()) state.SkipWithError("a handler raised an error");
}
BENCHMARK(BM_ReturnInText6)->MinTime(1.0)->ComputeStatistics("min", [](const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
});

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Window w;
  window = &w;
  w.form.show();
  QApplication::setActiveWindow(&w.form);
  if (!QTest::qWaitForWindowActive(&w.form)) {
    std::fputs("the window did not become active\n", stderr);
    return 1;
  }
  fill("Text3", QStringLiteral("2"));
  fill("Text4", QStringLiteral("30d15'20\""));
  fill("Text5", QStringLiteral("45d30'00\""));
  fill("Text6", QStringLiteral("60.5"));
  QTest::keyClick(w.field("Text6"), Qt::Key_Return);
  std::printf("Text3 %s, Text6 %s -> Text7 %s, Text8 %s\n", qPrintable(w.field("Text3")->text()),
              qPrintable(w.field("Text6")->text()),
              qPrintable(w.field("Text7")->text()), qPrintable(w.field("Text8")->text()));

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
