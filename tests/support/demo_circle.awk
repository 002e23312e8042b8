# Whether ImageMagick's txt: listing of a picture shows the demo's 640 x 480 client area: black,
# and the light-grey (0xA8A8A8) outline of a circle of radius 100 centred at (200, 200), in all
# four quarters. Exit status 0 when it does.
NR == 1 { split($5, size, ","); next }
{
    split($1, at, /[,:]/)
    x = at[1] - 200; y = at[2] - 200
    if (match($0, /#[0-9A-F]+/) == 0) { bad++; next }
    colour = substr($0, RSTART, RLENGTH)
    if (colour == "#000000") next
    if (colour != "#A8A8A8") { bad++; next }
    d = sqrt(x * x + y * y)
    if (d < 98 || d > 102) { bad++; next }
    quarter[(x >= 0) * 2 + (y >= 0)]++
}
END {
    ok = size[1] == 640 && size[2] == 480 && bad == 0
    for (q = 0; q < 4; q++) ok = ok && quarter[q] >= 100
    exit !ok
}
