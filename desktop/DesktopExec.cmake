# The program's path as the Exec line of a desktop entry names it. A launcher that reads the line
# itself (xdg-open on a machine without a desktop environment) takes its first word as it stands,
# quotes and all: so a path that needs no quoting is written bare, and only a path holding one of the
# format's reserved characters is quoted, with the escapes the format asks for inside the quotes.
function(kel_desktop_exec path out)
    string(REPLACE "%" "%%" value "${path}")
    if(value MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
        # Inside quotes \ " ` $ take a backslash, and the entry's own string escapes double it.
        string(REPLACE "\\" "\\\\\\\\" value "${value}")
        string(REPLACE "\"" "\\\\\"" value "${value}")
        string(REPLACE "`" "\\\\`" value "${value}")
        string(REPLACE "$" "\\\\$" value "${value}")
        set(value "\"${value}\"")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
