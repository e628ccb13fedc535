/*
 * Turns the argument list into a ProgramOptions, or into one message saying why it cannot. Parse
 * walks the arguments from left to right, splits off an inline value and asks TakesValue whether
 * the name needs one; ParseValue then checks the value and stores it. The first mistake ends the
 * walk, and what earlier arguments set stays in the result, so a caller should use the options
 * only when Parse returns true.
 */
#include "ProgramOptions.h"

#include <charconv>
#include <filesystem>
#include <limits>

namespace {

template <class Int>
bool ParseInteger(const std::string& text, Int minimum, Int& out) {
  Int value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "12x" stops at the x and is refused, as are empty text, a
  // leading space or plus sign, and a value too large for Int. On refusal `out` keeps what it had.
  if (ec != std::errc() || end != text.data() + text.size() || value < minimum) return false;
  out = value;
  return true;
}

// Success is judged by `error` still being empty at the end, so it must come in empty; text left
// from an earlier failure would refuse a good value.
bool ParseValue(const std::string& name, const std::string& value, ProgramOptions& out,
                std::string& error) {
  if (name == "--data-dir") {
    if (value.empty()) error = "--data-dir needs a folder";
    out.dataDir = value;
  } else if (name == "--seed") {
    int32_t seed = 0;
    // The lowest int32_t as minimum lets negative seeds through; 2147483648 no longer fits and is
    // refused.
    if (ParseInteger(value, std::numeric_limits<int32_t>::min(), seed))
      out.seed = seed;
    else
      error = "--seed needs a whole number, not \"" + value + "\"";
  } else if (name == "--clock") {
    engine::DateTime start;
    if (engine::DateTime::ParseIso(value, start))
      out.clockStart = start;
    else
      error = "--clock needs YYYY-MM-DDTHH:MM:SS, not \"" + value + "\"";
  } else if (name == "--frames") {
    // The type is spelled out because the literal 1 is an int and would clash with the int64_t of
    // `frames` in deduction. Zero is refused here, since in the options it stands for no limit.
    if (!ParseInteger<int64_t>(value, 1, out.frames))
      error = "--frames needs a number of frames from 1 up, not \"" + value + "\"";
  } else if (name == "--renderer") {
    if (value == "auto" || value == "gpu" || value == "software")
      out.renderer = value;
    else
      error = "--renderer needs auto, gpu or software, not \"" + value + "\"";
  } else if (name == "--ads") {
    // Without this option adFill stays unset, which is a third state: SetUpGame then paces the
    // adverts.
    if (value == "fill" || value == "nofill")
      out.adFill = value == "fill";
    else
      error = "--ads needs fill or nofill, not \"" + value + "\"";
  } else if (name == "--web-service") {
    if (value.starts_with("https://") && value.size() > 8)
      out.webService = value;
    else
      error = "--web-service needs an https:// address, not \"" + value + "\"";
  } else if (name == "--web-ca") {
    std::error_code ec;
    // The error_code overload reports a path that cannot be examined as no file instead of
    // throwing.
    if (std::filesystem::is_regular_file(value, ec))
      out.webCa = value;
    else
      error = "--web-ca needs a PEM file, \"" + value + "\" is none";
  } else if (name == "--script") {
    if (value.empty()) error = "--script needs a file, or - for standard input";
    out.script = value;
  }
  return error.empty();
}

// Has to name the same options as ParseValue. One missing here ends as an unknown option or as one
// that takes no value; one missing there would have its value accepted and dropped.
bool TakesValue(const std::string& name) {
  return name == "--data-dir" || name == "--seed" || name == "--clock" || name == "--frames" ||
         name == "--ads" || name == "--renderer" || name == "--script" || name == "--web-service" || name == "--web-ca";
}

}  // namespace

bool ProgramOptions::Parse(const std::vector<std::string>& args, ProgramOptions& out,
                           std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    // Tells "--seed=" from "--seed": the first has an empty value, which ParseValue refuses, and
    // must not swallow the next argument.
    bool inlineValue = false;
    // Only the first equals sign splits, so "--script=a=b" names the file "a=b". Names with a
    // single dash are not split.
    if (size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    if (TakesValue(name)) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) {
          error = name + " needs a value";
          return false;
        }
        // The next argument is taken whatever it looks like, which lets "--seed -5" work; moving i
        // keeps the loop from reading it again as an option.
        value = args[++i];
      }
      if (!ParseValue(name, value, out, error)) return false;
    } else if (inlineValue) {
      error = name + " takes no value";
      return false;
    } else if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so a bad option later in the line still fails the whole
      // command.
      out.help = true;
    } else if (name == "--version") {
      out.version = true;
    } else if (name == "--headless") {
      out.headless = true;
    } else if (name == "--no-splash") {
      out.splash = false;
    } else {
      error = "unknown option \"" + name + "\"";
      return false;
    }
  }
  return true;
}

// Written by hand, not derived from the parser: a new option needs its line here too, and the exit
// codes at the end have to match the constants in main.cpp.
std::string ProgramOptions::Usage() {
  return "Usage: hexdots [OPTION]...\n"
         "The HexDots puzzle: drag chains of equal numbers to merge them.\n"
         "\n"
         "  --help             show this help and stop\n"
         "  --version          show the version and stop\n"
         "  --data-dir DIR     keep preferences and the saved game in DIR\n"
         "                     (default: $XDG_DATA_HOME/hexdots or ~/.local/share/hexdots)\n"
         "  --seed N           draw every fresh random seed from N, N+1, ... so a run repeats\n"
         "  --clock YYYY-MM-DDTHH:MM:SS  start the local clock at that time\n"
         "  --headless         no window: offscreen software drawing at 720 x 1280,\n"
         "                     fixed 1/60 s frames as fast as they go, silent sound\n"
         "  --frames N         stop after N frames\n"
         "  --renderer auto|gpu|software  how the window draws: auto (the default) takes the\n"
         "                     GPU unless its only OpenGL is a software one (llvmpipe, softpipe)\n"
         "  --no-splash        open the menu at once instead of the splash\n"
         "  --ads fill|nofill  the test adverts fill every request, or none (without it,\n"
         "                     interstitials are paced as a real network paces them)\n"
         "  --script FILE      play the commands of FILE (- reads them from standard input)\n"
         "  --web-service URL  the maker's web service (https) instead of the build's address\n"
         "  --web-ca FILE      also trust the certificates of this PEM file (a local service)\n"
         "\n"
         "Script lines (blank lines and # comments are skipped), T in seconds since the start:\n"
         "  at T touch down|move|up X Y   the first touch, X Y in canvas units from bottom-left\n"
         "  at T key back                 the back key\n"
         "  at T click PATH               tap the first active object whose path ends with PATH\n"
         "  at T screenshot FILE          the frame as drawn, as a PNG\n"
         "  at T dump FILE                the scene and preferences as JSON (- : one line on "
         "stdout)\n"
         "  at T quit                     end the run\n"
         "\n"
         "Keys: Escape is the back key, F11 switches fullscreen; the mouse wheel scrolls lists.\n"
         "Exit codes: 0 done, 1 a command or the window failed, 2 bad options or script.\n";
}
