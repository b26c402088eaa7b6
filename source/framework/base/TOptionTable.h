#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A command line read through one table of options (name, whether a value
// follows, what to do with it), so a program adds an option by adding an
// entry. Values are checked strictly: whole decimal numbers in range, known
// names; the first bad value ends reading with a one-line message.
class TOptionTable : public TObject {
    ORBIVANE_CLASS(TOptionTable, TObject)
public:
    // Takes an option's value (empty for flags); false with a message for a bad one.
    using Handler = std::function<bool(const std::string& value, std::string& error)>;

    // One option: its name ("--seed"), whether a value follows, its handler
    // and its line of help (after the name).
    struct Option {
        std::string name;
        bool takesValue = false;
        Handler apply;
        std::string help;
    };

    // Reads the arguments (without the program name). "--name value" and
    // "--name=value" both work; a later option overrides an earlier one.
    // False with a one-line message for a missing or bad value, and for an
    // unknown option unless `ignoreUnknown` (then it is skipped, as the game
    // skips switches it does not know).
    virtual bool Parse(const std::vector<std::string>& args, std::string& error, bool ignoreUnknown = false);
    // One line per option: two blanks, the name, a blank, its help.
    std::string OptionLines() const;
    // The option table.
    const std::vector<Option>& GetOptions() const { return options; }

    // A whole decimal number ("-" allowed) within lo..hi, or exactly -1 when
    // minusOne; false with a message naming the option otherwise.
    static bool ReadNumber(const std::string& name, const std::string& text, int64_t lo, int64_t hi,
                           bool minusOne, int32_t& out, std::string& error);

protected:
    // Adds an option to the table.
    void Add(const std::string& name, bool takesValue, const std::string& help, Handler apply);
    // A handler that reads a number into `out` (see ReadNumber).
    static Handler Number(const std::string& name, int64_t lo, int64_t hi, bool minusOne, int32_t& out);
    // A handler that sets `out` to 1.
    static Handler Flag(int32_t& out);

private:
    std::vector<Option> options;
};
