/*
 * Keeps an ordered list of options and reads argument lists against it. Parse splits
 * "--name=value", finds the entry with that exact name, takes the value from the next argument
 * when needed and hands it to the entry's handler. Number and Flag build handlers that write into
 * a caller's int32_t, so that variable must outlive every Parse call that can reach them.
 */
#include "framework/base/TOptionTable.h"

ORBIVANE_DEFINE_CLASS(TOptionTable, NoMembers<TOptionTable>)

void TOptionTable::Add(const std::string& name, bool takesValue, const std::string& help, Handler apply) {
    options.push_back({name, takesValue, std::move(apply), help});
}

TOptionTable::Handler TOptionTable::Number(const std::string& name, int64_t lo, int64_t hi, bool minusOne,
                                           int32_t& out) {
    // Captures out by reference, so each occurrence of the option writes the caller's variable
    // again and a later one overwrites an earlier one.
    return [name, lo, hi, minusOne, &out](const std::string& value, std::string& error) {
        return ReadNumber(name, value, lo, hi, minusOne, out, error);
    };
}

TOptionTable::Handler TOptionTable::Flag(int32_t& out) {
    return [&out](const std::string&, std::string&) {
        out = 1;
        return true;
    };
}

bool TOptionTable::ReadNumber(const std::string& name, const std::string& text, int64_t lo, int64_t hi,
                              bool minusOne, int32_t& out, std::string& error) {
    size_t i = 0;
    bool negative = false;
    // A lone sign with no digits is rejected like empty text, e.g. "-" or "".
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        error = name + " needs a whole number, not \"" + text + "\"";
        return false;
    }
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            error = name + " needs a whole number, not \"" + text + "\"";
            return false;
        }
        // Held above every limit instead of overflowing.
        if (value < 100000000000LL) {
            value = value * 10 + (c - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    // -1 is accepted before the range check, so it works even when lo is 0 or above; e.g. lo=1,
    // hi=64 with minusOne: "-1" gives -1 while "0" fails.
    if (minusOne && value == -1) {
        out = -1;
        return true;
    }
    if (value < lo || value > hi) {
        error = name + " takes " + std::to_string(lo) + " to " + std::to_string(hi) +
                (minusOne ? " (or -1)" : "") + ", not " + text;
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool TOptionTable::Parse(const std::vector<std::string>& args, std::string& error, bool ignoreUnknown) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        const size_t equals = name.find('=');
        // Only arguments starting with "--" are split at the first '=', so "--seed=7" gives name
        // "--seed" and value "7" while "-x=1" is looked up whole.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            inlineValue = true;
        }
        const Option* option = nullptr;
        // The first entry with exactly this name wins; names compare case-sensitively.
        for (const Option& candidate : options) {
            if (candidate.name == name) {
                option = &candidate;
                break;
            }
        }
        if (!option) {
            if (ignoreUnknown) {
                continue;
            }
            error = "unknown option \"" + args[i] + "\" (see --help)";
            return false;
        }
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // Takes the next argument as the value even when it looks like an option, e.g. "--seed
            // --help" gives --seed the text "--help".
            value = args[++i];
        } else if (!option->takesValue && inlineValue) {
            error = name + " takes no value";
            return false;
        }
        if (!option->apply(value, error)) {
            return false;
        }
    }
    return true;
}

std::string TOptionTable::OptionLines() const {
    std::string text;
    for (const Option& option : options) {
        text += "  " + option.name + " " + option.help + "\n";
    }
    return text;
}
