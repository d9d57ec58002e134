// Generated command lines for horalis-batch (fixed seed): every option with
// empty values, letters, huge and tiny numbers, signs alone, long items and
// bytes outside ASCII, mixed with sound items. Every run must end with a
// status of 0, 1 or 2 within its time, write nothing to standard error and
// leave any coordinate file with CR LF lines only. Several runs at once.
#include <atomic>
#include <random>
#include <thread>

#include "horalis_run.hpp"

namespace {

const char* const Letters[] = {"A", "h", "F", "DL", "X", "Y", "XS", "YS", "R", "TA", "M", "AB", "N", "Z",
                               "AL", "P", "L", "D", "T", "UT", "E", "W", "PP", "PT", "B", "S", "O", "SVGA", "K"};
const char* const Values[] = {"", "0", "-0", "90", "-90", "+-90", "91", "1e300", "-1e300", "1e4999", "abc",
                              "12a", "-", "+", ".", "1e-300", "99999999999", "255", "256", "0.0001", "24%",
                              "100%", "mag", "1:2", "12:30", "\xff\xfe", "33", "-33.9", "359.9", "2000000"};

class Bad_Input : public Horalis_Run {};

TEST_F(Bad_Input, GeneratedCommandLinesEndCleanly) {
  constexpr int Count = 1200, Threads = 4;
  std::atomic<int> next{0}, failures{0};
  auto worker = [&](int id) {
    std::mt19937 random(20240321u + static_cast<unsigned>(id));
    const fs::path dir = folder_ / ("w" + std::to_string(id));
    fs::create_directories(dir);
    for (int n = next++; n < Count; n = next++) {
      random.seed(1000u + static_cast<unsigned>(n));
      std::string arguments;
      const int items = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < items; ++i) {
        std::string item = Letters[random() % std::size(Letters)];
        item += Values[random() % std::size(Values)];
        if (random() % 40 == 0) item += std::string(300, '7');
        std::string quoted = "'";
        for (char c : item) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        arguments += quoted + "' ";
      }
      const std::string command = "cd '" + dir.string() + "' && timeout 30 '" SKY_BIN_DIR
                                  "/horalis-batch' " + arguments + " Q Wt.txt </dev/null >out.txt 2>err.txt";
      const int raw = std::system(command.c_str());
      const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      const std::string err = Read_Whole(dir / "err.txt");
      bool bad = status < 0 || status > 2 || !err.empty();
      if (fs::exists(dir / "t.txt")) {
        const std::string table = Read_Whole(dir / "t.txt");
        for (std::size_t i = 0; i < table.size(); ++i)
          if (table[i] == '\n' && (i == 0 || table[i - 1] != '\r')) bad = true;
        fs::remove(dir / "t.txt");
      }
      if (bad && failures++ < 5)
        ADD_FAILURE() << "status " << status << " for " << arguments << "\n" << err;
    }
  };
  std::vector<std::thread> threads;
  for (int id = 0; id < Threads; ++id) threads.emplace_back(worker, id);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
