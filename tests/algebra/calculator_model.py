"""Models of the fraction, place-value and complex calculators, key by key.

Reads cases.txt: a first line naming the calculator ("fraction", "place" or
"complex"), then one key sequence a line (key codes). Writes answers.txt:
one state line after every key, in the form the test prints its own.
"""
import cmath
import math
import sys
from fractions import Fraction

ENTER, BS, TAB, SHIFT_TAB = 13, 8, 9, 271
F2, UP, PGUP, LEFT, RIGHT, DOWN, PGDN, DEL = 316, 328, 329, 331, 333, 336, 337, 339
C_LEFT, C_RIGHT = 371, 372
def ctrl(c): return ord(c) - ord('a') + 1
def shift_f(k): return k - 339 if 340 <= k <= 349 else 0
def alt_f(k): return k - 359 if 360 <= k <= 369 else 0


class Err(Exception):
    def __init__(self, number):
        super().__init__(number)
        self.number = number


def roll(stack, key, upper_x=True):
    """The stack keys on [x, y, z, t]; True when key is one."""
    x, y, z, t = stack
    if key == ENTER:
        stack[:] = [x, x, y, z]
    elif key == ord('x') or (upper_x and key == ord('X')):
        stack[:] = [y, x, z, t]
    elif key == UP:
        stack[:] = [t, x, y, z]
    elif key == DOWN:
        stack[:] = [y, z, t, x]
    else:
        return False
    return True


def drop(stack, result):
    stack[:] = [result, stack[2], stack[3], stack[3]]


class NumberEditor:
    """The editor of ordinary numbers; `start` is the shown text of the value."""
    def __init__(self, sign, text, length, decimal):
        self.sign, self.text, self.length, self.decimal = sign, text, length, decimal
        self.first, self.changed = True, False

    def key(self, k):
        """True when the key was an editing key."""
        c = chr(k) if 0 < k < 128 else ''
        if c.isdigit():
            if self.first or self.text == '0':
                self.text, self.sign = '', ''
            if len(self.sign + self.text) < self.length:
                self.text += c
        elif k in (BS, DEL):
            if self.text == '0' and self.sign:
                self.sign = ''
            else:
                self.text = self.text[:-1]
        elif k == ctrl('y'):
            self.text, self.sign = '', ''
        elif c in (',', '.', 'p', 'P'):
            if not self.decimal:
                return True
            if c in 'pP':
                self.text = '%.13f' % math.pi  # pi in the 15 places of the field
            elif '.' not in self.text:
                if self.text == '':
                    self.text = '0'
                if len(self.sign + self.text) < self.length:
                    self.text += '.'
        else:
            return False
        self.first, self.changed = False, True
        return True

    def whole(self):
        if self.text == '':
            raise Err(4001)
        return int(self.sign + self.text)

    def value(self):
        try:
            return float(self.sign + self.text)
        except ValueError:
            raise Err(4001)


LIMIT14 = 10 ** 14


class FractionModel:
    PART_KEYS = {ctrl('a'), ctrl('d'), ctrl('f'), ctrl('s'), 32, TAB, SHIFT_TAB, LEFT, RIGHT,
                 C_LEFT, C_RIGHT}

    def __init__(self):
        self.stack = [(0, 1)] * 4
        self.saved = list(self.stack)
        self.registers = [None] * 10
        self.editor = None
        self.denominator = False
        self.fresh = True

    @staticmethod
    def reduce(p, q):
        if q == 0:
            raise Err(3001)
        f = Fraction(p, q)
        if abs(f.numerator) > LIMIT14 or f.denominator > LIMIT14:
            raise Err(17)
        return (f.numerator, f.denominator)

    def edit(self):
        if self.editor is None:
            if self.fresh:  # a new input: a failed one restores the stack as shown
                self.saved, self.fresh = list(self.stack), False
            v = self.stack[0][1 if self.denominator else 0]
            self.editor = NumberEditor('-' if v < 0 else '', str(abs(v)), 17, False)
        return self.editor

    @staticmethod
    def power(a, b):
        if b[1] != 1:
            raise Err(23)
        p, q, e = a[0], a[1], b[0]
        if e < 0:
            p, q, e = q, p, -e

        def capped(v):
            if abs(v) > 1 and e > 60:
                return LIMIT14 + 1
            return v ** e
        return FractionModel.reduce(capped(p), capped(q))

    def key(self, k):
        if self.edit().key(k):
            return
        s = self.stack
        if self.editor.changed:
            typed = self.editor.whole()
            if abs(typed) > LIMIT14:
                raise Err(17)
            x = list(s[0])
            x[1 if self.denominator else 0] = typed
            s[0] = tuple(x)
        self.editor = None
        if k in self.PART_KEYS:
            self.denominator = not self.denominator
            return
        self.fresh = True
        s[0] = self.reduce(*s[0])
        self.saved = list(s)
        self.denominator = False
        if k in (PGUP, PGDN, F2) or roll(s, k):
            return k in (PGUP, PGDN)
        if shift_f(k):
            self.registers[shift_f(k) - 1] = s[0]
            return
        if alt_f(k):
            r = self.registers[alt_f(k) - 1]
            if r is None:
                raise Err(4001)
            s[0] = r
            return
        c = chr(k) if 0 < k < 128 else ''
        if c and c in '+-*/^':
            y, x = Fraction(*s[1]), Fraction(*s[0])
            if c == '^':
                r = self.power(s[1], s[0])
            elif c == '/' and x == 0:
                raise Err(3001)
            else:
                r = {'+': y + x, '-': y - x, '*': y * x, '/': y / x if x else 0}[c]
                r = self.reduce(r.numerator, r.denominator)
            drop(s, r)
        elif c in ('v', 'V') and c:
            s[0] = (-s[0][0], s[0][1])

    def recover(self):
        self.editor = None
        self.fresh = True
        self.denominator = False
        self.stack = list(self.saved)

    def leave(self):
        pass

    def state(self, error):
        shown = self.edit()
        text = (shown.sign + shown.text) or '~'
        levels = ' '.join('%d/%d' % v for v in self.stack)
        return '%s %d %s %d' % (levels, int(self.denominator), text, error)


DIGITS = '0123456789ABCDEF'


def to_base(n, b):
    text = ''
    while True:
        n, r = divmod(n, b)
        text = DIGITS[r] + text
        if n == 0:
            return text


class PlaceModel:
    ENDS = {ctrl('b'), ENTER, ctrl('x'), UP, PGUP, F2, DOWN, PGDN} | {ord(c) for c in '*+-/^VvXx'}

    def __init__(self):
        self.base = 2
        self.stack = ['0'] * 4
        self.saved, self.saved_base = list(self.stack), 2
        self.registers = [''] * 10
        self.text, self.first = None, True
        self.base_editor = None

    def value(self, text):
        return int(text, self.base)

    def rebase(self, b):
        self.stack = [to_base(self.value(v), b) for v in self.stack]
        self.base = b

    def leave(self):
        # Leaving and coming back: base 2 again.
        self.text, self.base_editor = None, None
        self.rebase(2)
        self.saved, self.saved_base = list(self.stack), 2

    def check(self):
        if len(self.stack[0]) > 44:
            raise Err(17)

    def key(self, k):
        s = self.stack
        if self.base_editor is not None:
            if self.base_editor.key(k):
                return
            typed = self.base_editor.whole()
            self.base_editor = None
            self.rebase(min(16, max(2, typed)))
            self.check()
            return
        if self.text is None:
            self.saved, self.saved_base = list(s), self.base
            self.text, self.first = s[0], True
        c = chr(k).upper() if 0 < k < 128 else ''
        most = round(12 / math.log10(self.base))
        if c and c in DIGITS[:self.base]:
            if self.first:
                self.text = c
            elif len(self.text) < most:
                self.text += c
            self.first = False
            self.text = self.text.lstrip('0') or '0'
            return
        if k == BS:
            self.first = False
            self.text = self.text[:-1] or '0'
            return
        if k in (ctrl('y'), DEL):
            self.first, self.text = False, '0'
            return
        if shift_f(k):
            self.registers[shift_f(k) - 1] = self.text
            return
        if alt_f(k):
            r = self.registers[alt_f(k) - 1]
            if r == '' or any(ch not in DIGITS[:self.base] for ch in r):
                raise Err(4001)
            self.text, self.first = r, True
            return
        if k not in self.ENDS:
            return
        s[0] = self.text
        self.text = None
        self.saved, self.saved_base = list(s), self.base
        if k == ctrl('b'):
            self.base_editor = NumberEditor('', str(self.base), 3, False)
            return
        if k in (PGUP, PGDN, F2) or roll(s, k):
            self.check()
            return k in (PGUP, PGDN)
        if c and c in '+-*/^':
            y, x = self.value(s[1]), self.value(s[0])
            if c == '-' and x > y:
                raise Err(18)
            if c == '/' and x == 0:
                raise Err(3001)
            if c == '^':
                r = LIMIT15 + 1 if y > 1 and x > 60 else y ** x
            else:
                r = {'+': y + x, '-': y - x, '*': y * x, '/': y // x if x else 0}[c]
            if r > LIMIT15:
                raise Err(17)
            drop(s, to_base(r, self.base))
        self.check()

    def recover(self):
        self.text, self.base_editor = None, None
        self.stack, self.base = list(self.saved), self.saved_base

    def state(self, error):
        editor = '.' if self.base_editor is None else (self.base_editor.text or '~')
        text = self.text if self.text is not None else self.stack[0]
        return '%s %d %s %s %d' % (' '.join(self.stack), self.base, editor, text, error)


LIMIT15 = 10 ** 15


class ComplexModel:
    PART_KEYS = {32, TAB, SHIFT_TAB, LEFT, RIGHT, C_LEFT, C_RIGHT}

    def __init__(self):
        self.stack = [0j] * 4
        self.saved = list(self.stack)
        self.registers = [None] * 10
        self.editor = None
        self.imaginary = False
        self.unit = 0

    def edit(self):
        if self.editor is None:
            self.saved = list(self.stack)
            v = self.stack[0].imag if self.imaginary else self.stack[0].real
            # The starting text is never typed on: every input starts with a
            # digit, pi or Ctrl+Y, which only keep the sign.
            self.editor = NumberEditor('-' if v < 0 else '', '?', 15, True)
        return self.editor

    @staticmethod
    def finite(z):
        if not (math.isfinite(z.real) and math.isfinite(z.imag)):
            raise Err(1002)
        return z

    @staticmethod
    def angle(z):
        if z == 0:
            raise Err(405)
        # A negative zero imaginary part counts as zero: the angle is in (-pi, pi].
        return math.atan2(z.imag + 0.0, z.real)

    def log(self, z):
        angle = self.angle(z)
        return complex(math.log(abs(z)), angle)

    def pwr_real(self, a, r):
        if abs(a) == 0:
            if r < 0:
                raise Err(503)
            return 1 + 0j if r == 0 else 0j
        m, theta = abs(a) ** r, r * self.angle(a)
        return self.finite(complex(m * math.cos(theta), m * math.sin(theta)))

    def exp(self, z):
        m = math.exp(z.real)
        return self.finite(complex(m * math.cos(z.imag), m * math.sin(z.imag)))

    @staticmethod
    def atn(z):
        # The principal arc tangent; on the cuts of the imaginary axis beyond
        # +-i the real part is pi/2 on both sides.
        if z == 1j:
            raise Err(405)
        if z == -1j:
            raise Err(401)
        if z.real == 0 and abs(z.imag) > 1:
            return complex(math.pi / 2, cmath.atan(complex(0.0, z.imag)).imag)
        return cmath.atan(z)

    @staticmethod
    def quot(a, b):
        # a * conj(b) / |b|^2, the schoolbook quotient: it keeps a zero part
        # exactly zero where Python's scaled division leaves a rounding error.
        d = b.real * b.real + b.imag * b.imag
        if d == 0:
            raise Err(401)
        return complex((a.real * b.real + a.imag * b.imag) / d,
                       (a.imag * b.real - a.real * b.imag) / d)

    def key(self, k):
        if self.edit().key(k):
            return
        s = self.stack
        if self.editor.changed:
            v = self.editor.value()
            s[0] = complex(s[0].real, v) if self.imaginary else complex(v, s[0].imag)
        self.editor = None
        self.saved = list(s)
        if k in self.PART_KEYS:
            self.imaginary = not self.imaginary
            return
        self.imaginary = False
        if k in (PGUP, PGDN, F2) or roll(s, k):
            return k in (PGUP, PGDN)
        if shift_f(k):
            self.registers[shift_f(k) - 1] = s[0]
            return
        if alt_f(k):
            r = self.registers[alt_f(k) - 1]
            if r is None:
                raise Err(3002)
            s[0] = r
            return
        c = chr(k).lower() if 0 < k < 128 else ''
        f = [1, math.pi / 180, math.pi / 200][self.unit]
        x, y = s[0], s[1]
        try:
            if c == '+':
                drop(s, self.finite(x + y))
            elif c == '-':
                drop(s, self.finite(y - x))
            elif c == '*':
                drop(s, self.finite(y * x))
            elif c == '/':
                if x.imag == 0:
                    if x.real == 0:
                        raise Err(401)
                    drop(s, self.finite(complex(y.real / x.real, y.imag / x.real)))
                else:
                    drop(s, self.finite(self.quot(y, x)))
            elif c == '^':
                if x.imag == 0:
                    drop(s, self.pwr_real(y, x.real))
                else:
                    if y == 0:
                        raise Err(402)
                    drop(s, self.exp(x * self.log(y)))
            elif c == 'v':
                s[0] = -x
            elif c == 'w':
                s[0] = self.pwr_real(x, 0.5)
            elif c == 'k':
                s[0] = x.conjugate()
            elif c in 'sct' and c:
                z = complex(x.real * f, x.imag)
                if c == 't' and abs(z.imag) > 20:
                    # Far from the real axis the tangent tends to +-i while sine
                    # and cosine leave the double range.
                    s[0] = self.finite(cmath.tan(z))
                elif c == 't':
                    s[0] = self.finite(self.quot(cmath.sin(z), cmath.cos(z)))
                else:
                    s[0] = self.finite(cmath.sin(z) if c == 's' else cmath.cos(z))
            elif c == 'a':
                a = self.atn(x)
                s[0] = self.finite(complex(a.real / f, a.imag))
            elif c == 'e':
                s[0] = self.exp(x)
            elif c == 'l':
                s[0] = self.log(x)
            elif c == 'm':
                self.unit = (self.unit + 1) % 3
        except OverflowError:
            raise Err(1002)

    def recover(self):
        self.editor = None
        self.imaginary = False
        self.stack = list(self.saved)

    def leave(self):
        pass

    def state(self, error):
        e = self.edit()
        shown = (e.sign + e.text or '~') if e.changed else '='
        levels = ' '.join('%r %r' % (z.real, z.imag) for z in self.stack)
        return '%s %d %s %d %d' % (levels, int(self.imaginary), shown, self.unit, error)


def main():
    lines = open(sys.argv[1]).read().split('\n')
    model_class = {'fraction': FractionModel, 'place': PlaceModel, 'complex': ComplexModel}[lines[0]]
    out = []
    for line in lines[1:]:
        if not line.strip():
            continue
        model = model_class()
        swallow = False
        for k in map(int, line.split()):
            error = 0
            if swallow:
                swallow = False  # the key that follows an error message
            else:
                try:
                    if model.key(k):
                        model.leave()  # PgUp or PgDn left it: enter it again
                except Err as e:
                    error = e.number
                    model.recover()
                    swallow = True
            out.append(model.state(error))
        out.append('end')
    open(sys.argv[2], 'w').write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
