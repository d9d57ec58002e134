!Beshore MA
# the catalogue beside the file, its third line
