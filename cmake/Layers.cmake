# The folders of src/ from the ground up. A folder may use (include and link) itself and the
# folders before it in this list, never one after it: rd_check_layers refuses such a link when
# the build is configured, and CheckIncludes.cmake (run by scripts/test) such an include.
set(RD_LAYERS value printdevice kit core data common print forms accounting payroll reports
              exports reporter shell)

# rd_layer_of(<path below src/> <variable>): the position of the path's first folder in the
# order, -1 for a folder not in it.
function(rd_layer_of path variable)
  string(REGEX REPLACE "/.*" "" top "${path}")
  list(FIND RD_LAYERS "${top}" layer)
  set(${variable} ${layer} PARENT_SCOPE)
endfunction()
