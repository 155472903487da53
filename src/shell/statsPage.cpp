// The career's statistics page, written at exit and opened in the desktop's browser.
#include "common/fileIo.h"
#include "frontend/frontend.h"
#include "shell/shell.h"

#include <filesystem>
#include <string>

namespace {

// Turns a stored best place into the table's text: 1, 2 and 3 become ordinals, and any other value
// (0, negative, or 4 and up) shows as an en dash entity.
const char* placeName(int place) {
    switch (place) {
    case 1: return "1st";
    case 2: return "2nd";
    case 3: return "3rd";
    default: return "&ndash;";
    }
}

// Builds the whole page as one string from the career record: four figure boxes, then one table
// row for each of the 15 races and each of the 12 cars.
std::string buildPage() {
    int unlocked = 0;
    for (int c = 0; c < 12; ++c)
        unlocked += career.carUnlocked[c] ? 1 : 0;

    std::string page;
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<title>Quelvane &ndash; Racing Series</title>\n<style>\n";
    page += "body{margin:0;padding:2em;background:#0b0d14;color:#e8e8f0;font-family:'DejaVu Sans',sans-serif}\n";
    page += "h1{margin:0 0 .2em;font-size:2.4em;letter-spacing:.08em;color:#ffb347}\n";
    page += "h2{margin:1.6em 0 .5em;font-size:1.2em;color:#7fd0ff}\n";
    page += ".figures{display:flex;gap:1.5em;flex-wrap:wrap}\n";
    page += ".figure{background:#161a26;border:1px solid #2a3148;border-radius:8px;padding:1em 1.4em}\n";
    page += ".figure b{display:block;font-size:1.8em;color:#fff}\n";
    page += "table{border-collapse:collapse}td,th{padding:.35em .9em;border-bottom:1px solid #2a3148;text-align:left}\n";
    page += ".open{color:#9fe89f}.locked{color:#6c7390}\n";
    page += "</style>\n</head>\n<body>\n<h1>QUELVANE</h1>\n<p>Racing Series record</p>\n";

    page += "<div class=\"figures\">\n";
    page += "<div class=\"figure\">Points<b>" + std::to_string(career.careerPoints) + "</b></div>\n";
    page += "<div class=\"figure\">Money<b>" + std::to_string(career.money) + "</b></div>\n";
    page += "<div class=\"figure\">Races open<b>" + std::to_string(career.openRaces) + " / 15</b></div>\n";
    page += "<div class=\"figure\">Cars unlocked<b>" + std::to_string(unlocked) + " / 12</b></div>\n";
    page += "</div>\n";

    page += "<h2>Races</h2>\n<table>\n<tr><th>Race</th><th>Best podium</th><th></th></tr>\n";
    for (int n = 1; n <= 15; ++n) {
        // A race counts as open when its number is at most openRaces, so openRaces 3 marks rows 1
        // to 3 open and rows 4 to 15 locked.
        const bool open = n <= career.openRaces;
        // racePlace is indexed from 0, so race n reads entry n - 1.
        page += "<tr><td>Race No. " + std::to_string(n) + "</td><td>" + placeName(career.racePlace[n - 1]) +
                "</td><td class=\"" + (open ? "open\">open" : "locked\">locked") + "</td></tr>\n";
    }
    page += "</table>\n";

    page += "<h2>Cars</h2>\n<table>\n<tr><th>Car</th><th>Tuning packets</th><th></th></tr>\n";
    for (int c = 0; c < 12; ++c) {
        int packets = 0;
        for (int k = 0; k < packetsPerCar; ++k)
            packets += career.packetBought[c][k] ? 1 : 0;
        // Each class string closes its own attribute quote and carries the cell text, so one
        // ternary sets both the colour class and the word shown.
        page += "<tr><td>Car " + std::to_string(c + 1) + "</td><td>" + std::to_string(packets) + " / 6</td><td class=\"" +
                (career.carUnlocked[c] ? "open\">unlocked" : "locked\">locked") + "</td></tr>\n";
    }
    page += "</table>\n</body>\n</html>\n";
    return page;
}

} // namespace

std::string writeStatsPage() {
    const std::string path = gamePath("base/stats.html");
    const std::string page = buildPage();
    // This path is also one of those that removeInterruptedSaves clears of a stale temporary file
    // at start-up.
    if (!writeFileAtomically(path, page.data(), page.size()))
        return "";
    std::error_code error;
    // The error_code overload reports failure through error instead of throwing.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return "";
    // Percent-encode what a file address may not carry as it is (spaces, '#', '%', ...).
    std::string address = "file://";
    static const char hex[] = "0123456789ABCDEF";
    // Bytes are read as unsigned so values above 127 encode as two hex digits; a space (0x20)
    // becomes %20 and '#' becomes %23.
    for (unsigned char c : absolute.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            address += char(c);
        } else {
            address += '%';
            // The high nibble comes first, then the low one, so 0xC3 gives 'C' then '3'.
            address += hex[c >> 4];
            address += hex[c & 15];
        }
    }
    return address;
}
