# web/page/strip_comments.cmake: the page without its comments, as it ships:
# every line that holds only a script comment ("// ...") and every HTML
# comment go; the page's code and markup stay as written.
#   cmake -DIN=web/page/shell.html -DOUT=build/shell.html -P strip_comments.cmake
file(READ "${IN}" text)
string(REGEX REPLACE "<!--[^>]*-->\n?" "" text "${text}")
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
file(WRITE "${OUT}" "${text}")
