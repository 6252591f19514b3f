# Writes the menu entry for the program at HN_PROGRAM, with its help at HN_HELP_FILE: both are
# quoted by the desktop-entry rules when their paths need it, so any prefix works.
function(hn_desktop_entry_argument path out)
  if(path MATCHES "^[A-Za-z0-9/._+-]+$")
    set(${out} "${path}" PARENT_SCOPE)
    return()
  endif()
  # Inside quotes a double quote, backquote, dollar sign and backslash take a backslash, and
  # the file format itself doubles every backslash; a percent sign is doubled as a field code.
  string(REPLACE "\\" "\\\\\\\\" quoted "${path}")
  string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\\\`" quoted "${quoted}")
  string(REPLACE "$" "\\\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

function(hn_write_desktop_entry template entry)
  hn_desktop_entry_argument("${HN_PROGRAM}" HN_EXEC)
  hn_desktop_entry_argument("${HN_HELP_FILE}" HN_HELP_FILE)
  configure_file("${template}" "${entry}" @ONLY)
endfunction()
